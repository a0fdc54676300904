/*
 * Tests the list of source files and the choosers that fill it, first on a bare SourceFileList and
 * then through the window with clicks, keys and dialogs. The dialogs are modal, so each handler is
 * set up with whenModalShows before the click that opens its dialog, and hands results back
 * through captured variables. Pages and folders live in the fixture's temporary tree, where path()
 * gives their full names. What the list holds is mostly read back through rows(), from the model
 * behind the view.
 */
#include "MainWindowFixture.h"

#include "gui/FileNameText.h"
#include "gui/SourceFileList.h"
#include "support/FileDialogDriver.h"
#include "support/FolderDialogDriver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

namespace quillmere {
namespace {

using test::whenModalShows;

// Byte order would put "C.htm" first, since capitals come before small letters. The case of the
// folder part is ignored as well: "/P/B.HTM" counts as "/p/b.htm", and the spelling added first
// stays.
TEST(SourceFileListTest, SortedIgnoringCaseWithoutDuplicates) {
  SourceFileList list;
  EXPECT_TRUE(list.add(QStringLiteral("/p/b.htm")));
  EXPECT_TRUE(list.add(QStringLiteral("/p/C.htm")));
  EXPECT_TRUE(list.add(QStringLiteral("/p/a.htm")));
  EXPECT_FALSE(list.add(QStringLiteral("/P/B.HTM")));
  EXPECT_FALSE(list.add(QStringLiteral("/p/a.htm")));
  EXPECT_EQ(list.items(), QStringList({QStringLiteral("/p/a.htm"), QStringLiteral("/p/b.htm"),
                                       QStringLiteral("/p/C.htm")}));
  // With three items the valid rows are 0 to 2, so 3 is just past the end; -1 is the row of an
  // invalid Qt index. Both are refused and change nothing, which the final count of 2 confirms.
  EXPECT_FALSE(list.removeAt(3));
  EXPECT_FALSE(list.removeAt(-1));
  EXPECT_TRUE(list.removeAt(1));
  EXPECT_EQ(list.count(), 2);
}

class FileListTest : public test::MainWindowTest {
 protected:
  // Clicks "Add files..." and picks names of the tree in this order; no
  // names cancels the dialog.
  void addWithDialog(const QStringList& names) {
    // The names are captured by value and the findings go into members, because the dialog can no
    // longer be asked once it has closed.
    whenModalShows<QFileDialog>([this, names](QFileDialog* dialog) {
      m_seenFilters = dialog->nameFilters();
      m_showsHidden = dialog->filter().testFlag(QDir::Hidden);
      if (names.isEmpty()) {
        test::cancelFileDialog(dialog);
      } else {
        test::openInFileDialog(dialog, QString::fromStdString(m_tree.root()), names);
      }
    });
    click(button("addFilesButton"));
  }

  // Takes the display text of each row from the model, which is the full path even where the view
  // shows it shortened.
  QStringList rows() const {
    QStringList rows;
    QAbstractItemModel* model = find<QListView>("fileList")->model();
    for (int row = 0; row < model->rowCount(); ++row)
      rows << model->index(row, 0).data().toString();
    return rows;
  }

  void selectRow(int row) const {
    auto* view = find<QListView>("fileList");
    // visualRect answers in viewport coordinates, so the click must go to the viewport and not to
    // the view around it.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
  }

  // What the dialog last opened by addWithDialog offered; each call overwrites both members.
  QStringList m_seenFilters;
  bool m_showsHidden = false;
};

TEST_F(FileListTest, ChosenFilesShowSortedAndDuplicatesInAnotherCaseAreIgnored) {
  // "b.htm" and "B.HTM" are two separate files here, which takes a file system that tells case
  // apart.
  for (const char* name : {"b.htm", "A.html", ".hidden.htm", "B.HTM"})
    writePage(QString::fromLatin1(name));
  addWithDialog({QStringLiteral("b.htm"), QStringLiteral("A.html"), QStringLiteral(".hidden.htm")});
  EXPECT_EQ(m_seenFilters, QStringList{QStringLiteral("*.htm *.html *.warc *.warc.gz")});
  EXPECT_TRUE(m_showsHidden);
  // The dot sorts before the letters, so the hidden page comes first.
  const QStringList sorted = {path(QStringLiteral(".hidden.htm")), path(QStringLiteral("A.html")),
                              path(QStringLiteral("b.htm"))};
  EXPECT_EQ(rows(), sorted);
  EXPECT_TRUE(button("removeFileButton")->isEnabled());
  EXPECT_TRUE(button("clearListButton")->isEnabled());

  // This picks the other file, yet the list treats it as a duplicate and keeps the row "b.htm" as
  // it was.
  addWithDialog({QStringLiteral("B.HTM")});
  EXPECT_EQ(rows(), sorted);
  addWithDialog({});
  EXPECT_EQ(rows(), sorted);
}

TEST_F(FileListTest, RemoveTakesTheSelectedRowAndNothingWithoutSelection) {
  // None of these pages is written to disk; addSourceFiles lists them all the same. Sorted they
  // are a, b, c, so row 1 is "b.htm".
  m_window->addSourceFiles({path(QStringLiteral("c.htm")), path(QStringLiteral("a.htm")),
                            path(QStringLiteral("b.htm"))});
  // Adding files selects no row, so this click finds nothing to remove.
  click(button("removeFileButton"));
  EXPECT_EQ(rows().size(), 3);
  selectRow(1);
  click(button("removeFileButton"));
  EXPECT_EQ(rows(), QStringList({path(QStringLiteral("a.htm")), path(QStringLiteral("c.htm"))}));
}

TEST_F(FileListTest, SeveralRowsAreSelectedAndRemovedByKeyboard) {
  m_window->addSourceFiles({path(QStringLiteral("c.htm")), path(QStringLiteral("a.htm")),
                            path(QStringLiteral("b.htm")), path(QStringLiteral("d.htm"))});
  auto* list = find<QListView>("fileList");
  list->setFocus();
  selectRow(0);
  // The click and Shift+Down select rows 0 and 1, the pages a and b. Removing by row number from
  // the top would go wrong: once a is gone, row 1 is c, and b would be left.
  QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(rows(), QStringList({path(QStringLiteral("c.htm")), path(QStringLiteral("d.htm"))}));
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  click(button("removeFileButton"));
  EXPECT_TRUE(rows().isEmpty());
}

TEST_F(FileListTest, EachRowShowsItsFileNameAndTellsTheWholePath) {
  const QString deep = path(QStringLiteral("a/very/long/folder/name/below/the/tree/page.htm"));
  m_window->addSourceFiles({deep});
  auto* list = find<QListView>("fileList");
  const QModelIndex row = list->model()->index(0, 0);
  // The tooltip gives the path in full, since the row may have no room for it.
  EXPECT_EQ(row.data(Qt::ToolTipRole).toString(), deep);
  // Cutting at the start keeps the file name at the end in sight.
  EXPECT_EQ(list->textElideMode(), Qt::ElideLeft) << "a long path is cut at its start";
}

TEST_F(FileListTest, ClearEmptiesTheListAndDisablesItsButtonsAndStart) {
  // Saving to the same folder needs no destination, so from here on Start depends on the list
  // alone.
  click(button("sameFolderChoice"));
  m_window->addSourceFiles({path(QStringLiteral("a.htm"))});
  EXPECT_TRUE(button("startButton")->isEnabled());
  click(button("clearListButton"));
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_FALSE(button("removeFileButton")->isEnabled());
  EXPECT_FALSE(button("clearListButton")->isEnabled());
  EXPECT_FALSE(button("startButton")->isEnabled());
}

TEST_F(FileListTest, BrowseButtonsFillTheFoldersAndCancelKeepsThem) {
  QDir().mkpath(path(QStringLiteral("site")));
  QDir().mkpath(path(QStringLiteral("out")));
  clickTab(1);
  click(button("sameFolderChoice"));
  // Opens the folder chooser, picks a folder or, for an empty text, cancels, and returns whether a
  // new folder could be made there. The flag starts as true, so the check on the source box fails
  // if no dialog appears.
  auto pick = [](QToolButton* browse, const QString& choose) {
    auto newFolder = std::make_shared<bool>(true);
    whenModalShows<FolderDialog>([choose, newFolder](FolderDialog* dialog) {
      *newFolder = test::offersNewFolder(dialog);
      if (choose.isEmpty()) {
        test::cancelFolderDialog(dialog);
      } else {
        test::chooseInFolderDialog(dialog, choose);
      }
    });
    click(browse);
    return *newFolder;
  };

  // The read-only source box takes the folder; no new-folder button there.
  EXPECT_FALSE(pick(sourceFolder()->edit()->button(), path(QStringLiteral("site"))));
  EXPECT_EQ(sourceFolder()->text(), path(QStringLiteral("site")));
  EXPECT_TRUE(button("startButton")->isEnabled());
  // The box already holds a folder, so a cancel that cleared it would show.
  pick(sourceFolder()->edit()->button(), QString());
  EXPECT_EQ(sourceFolder()->text(), path(QStringLiteral("site")));

  click(button("ownFolderChoice"));
  // An own destination is now required and still empty, which alone blocks Start.
  EXPECT_FALSE(button("startButton")->isEnabled());
  EXPECT_TRUE(pick(destination()->button(), path(QStringLiteral("out"))));
  EXPECT_EQ(destination()->text(), path(QStringLiteral("out")));
  EXPECT_TRUE(button("startButton")->isEnabled());
}

// A folder whose name is no UTF-8 is listed by the picker, comes back as its
// bytes, and a run over it finds and cleans its pages.
TEST_F(FileListTest, AFolderNamedByItsBytesIsPickedAndItsPagesCleaned) {
  // The byte 0xFF never occurs in valid UTF-8, so an ordinary conversion to QString would replace
  // it and the folder could not be found again.
  const std::string folder = m_tree.path("site/b\xff");
  test::writeFile(folder + "/a.htm", test::kPage);
  clickTab(1);
  click(button("ownFolderChoice"));
  typeDestination(path(QStringLiteral("out")));
  whenModalShows<FolderDialog>([&folder](FolderDialog* dialog) {
    test::chooseInFolderDialog(dialog, fileNameText(folder));
  });
  click(sourceFolder()->edit()->button());
  // Compared as bytes: fileNameText and fileNameBytes must undo each other exactly for the run to
  // reach the folder.
  EXPECT_EQ(fileNameBytes(sourceFolder()->text()), folder);
  runToEnd();
  const auto written = m_tree.files("out");
  // Must stop the test on failure, because the next line reads the first entry.
  ASSERT_EQ(written.size(), 1U);
  const std::string& page = written.begin()->second;
  // The script has to go while the paragraph stays, so neither a plain copy nor an emptied page
  // passes.
  EXPECT_EQ(page.find("<script"), std::string::npos) << page;
  EXPECT_NE(page.find("<p>text</p>"), std::string::npos) << page;
}

// Each chooser opens where its box points: the source folder's picker and
// "Add files" at the source folder, the destination's at the destination, a
// missing folder at the nearest one above it that exists.
TEST_F(FileListTest, TheChoosersOpenAtTheFolderInTheirBox) {
  QDir().mkpath(path(QStringLiteral("site/pages")));
  QDir().mkpath(path(QStringLiteral("out")));
  // Cancelling leaves the boxes as they are, so one case can open all three choosers in turn. "Add
  // files" uses a QFileDialog, the folder boxes a FolderDialog, hence two helpers.
  const auto openedAt = [](QAbstractButton* browse) {
    auto folder = std::make_shared<QString>();
    whenModalShows<QFileDialog>([folder](QFileDialog* dialog) {
      *folder = dialog->directory().absolutePath();
      test::cancelFileDialog(dialog);
    });
    click(browse);
    return *folder;
  };
  const auto pickerOpenedAt = [](QAbstractButton* browse) {
    auto folder = std::make_shared<QString>();
    whenModalShows<FolderDialog>([folder](FolderDialog* dialog) {
      *folder = dialog->folder();
      test::cancelFolderDialog(dialog);
    });
    click(browse);
    return *folder;
  };
  struct Case {
    const char* name;
    QString source, destination;
    QString sourceOpens, destinationOpens;
  };
  // In the second case neither "deeper" nor "gone" exists, so the search climbs two levels to
  // "site"; "out/new" climbs one level to "out".
  const Case cases[] = {
      {"existing folders", path(QStringLiteral("site/pages")), path(QStringLiteral("out")),
       path(QStringLiteral("site/pages")), path(QStringLiteral("out"))},
      {"missing folders: the nearest above", path(QStringLiteral("site/gone/deeper")),
       path(QStringLiteral("out/new")), path(QStringLiteral("site")), path(QStringLiteral("out"))},
  };
  click(button("ownFolderChoice"));
  for (const Case& c : cases) {
    sourceFolder()->setText(c.source);
    typeDestination(c.destination);
    clickTab(0);
    // The file dialog follows the source folder although that box sits on the other tab.
    EXPECT_EQ(openedAt(button("addFilesButton")), c.sourceOpens) << c.name;
    clickTab(1);
    EXPECT_EQ(pickerOpenedAt(sourceFolder()->edit()->button()), c.sourceOpens) << c.name;
    EXPECT_EQ(pickerOpenedAt(destination()->button()), c.destinationOpens) << c.name;
  }
}

// A name typed into "Add files" offers completions in a popup; Enter takes
// the page, and the popup must go with the dialog: a popup left over the
// window takes the next key the user presses.
TEST_F(FileListTest, TheNextKeyAfterAddingATypedNameReachesTheWindow) {
  const QString page = writePage(QStringLiteral("site/alpha.htm"));
  auto popupShown = std::make_shared<bool>(false);
  whenModalShows<QFileDialog>([this, popupShown](QFileDialog* dialog) {
    // Completions come from the folder shown, so it has to be the one holding alpha.htm.
    dialog->setDirectory(path(QStringLiteral("site")));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // A failed assertion leaves only this handler, not the test. popupShown then stays false, and
    // the check after the click stops the test.
    ASSERT_NE(field, nullptr);
    QWindow* window = dialog->windowHandle();
    // The keys go to the window, so Qt passes them to the focused field or an open popup, as with
    // a real keyboard.
    for (const char key : std::string("alpha.htm")) QTest::keyClick(window, key);
    // Enter pressed before the popup is up would close the dialog without ever meeting the case
    // under test.
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    *popupShown = true;
    QTest::keyClick(window, Qt::Key_Return);
  });
  click(button("addFilesButton"));
  ASSERT_TRUE(*popupShown);
  EXPECT_EQ(m_window->files().items(), QStringList{page});
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // The destination box takes what is typed next.
  destination()->setFocus();
  destination()->clear();
  // Sent to the window rather than to the box, since a popup left open would catch it on the way.
  QTest::keyClick(m_window->windowHandle(), Qt::Key_X);
  EXPECT_EQ(destination()->text(), QStringLiteral("x"));
}

}  // namespace
}  // namespace quillmere
