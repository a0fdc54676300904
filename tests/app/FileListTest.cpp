/*
 * Checks the source file list directly on TSourceFileList and then through the main window, where
 * files enter by the add dialog or by AddSourceFiles and are read back from the list view's model.
 * Dialogs are modal, so a handler is registered with WhenModalShows before the click that opens
 * one, and what it sees is left in fields or shared values for checks after the click. The last
 * two tests also follow how the Start button reacts to the list and the folder fields.
 */
#include "MainWindowFixture.h"
#include "app/SourceFileList.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

namespace quillmere {
namespace {

using testing::WhenModalShows;

// Add answers whether the path went in. "/P/B.HTM" equals "/p/b.htm" once case is ignored, so it
// is refused and the spelling added first stays in the list.
TEST(SourceFileListTest, SortedIgnoringCaseWithoutDuplicates) {
  TSourceFileList list;
  EXPECT_TRUE(list.Add(QStringLiteral("/p/b.htm")));
  EXPECT_TRUE(list.Add(QStringLiteral("/p/C.htm")));
  EXPECT_TRUE(list.Add(QStringLiteral("/p/a.htm")));
  EXPECT_FALSE(list.Add(QStringLiteral("/P/B.HTM")));
  EXPECT_FALSE(list.Add(QStringLiteral("/p/a.htm")));
  EXPECT_EQ(list.Items(), QStringList({QStringLiteral("/p/a.htm"), QStringLiteral("/p/b.htm"),
                                       QStringLiteral("/p/C.htm")}));
  // Three items have the indexes 0 to 2, so 3 is the first one past the end. Both bad indexes must
  // leave the list alone, which the final count of 2 after one good delete confirms.
  EXPECT_FALSE(list.Delete(3));
  EXPECT_FALSE(list.Delete(-1));
  EXPECT_TRUE(list.Delete(1));
  EXPECT_EQ(list.Count(), 2);
}

class FileListTest : public testing::MainWindowTest {
 protected:
  // Clicks "Add files..." and picks names of the tree in this order; no
  // names cancels the dialog.
  void AddWithDialog(const QStringList& names) {
    // Registered before the click, because the click returns when the dialog is already closed.
    // The names are captured by value, and `this` gives the handler access to the two fields
    // below.
    WhenModalShows<QFileDialog>([this, names](QFileDialog* dialog) {
      SeenFilters = dialog->nameFilters();
      ShowsHidden = dialog->filter().testFlag(QDir::Hidden);
      auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      ASSERT_NE(box, nullptr);
      if (names.isEmpty()) {
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return;
      }
      // The names are relative to the tree, so the dialog has to stand in that folder before they
      // are entered.
      dialog->setDirectory(Tree.path());
      QStringList quoted;
      // QFileDialog takes several files from its name field as quoted names with spaces between
      // them: b.htm and A.html become "b.htm" "A.html".
      for (const QString& name : names) quoted << QLatin1Char('"') + name + QLatin1Char('"');
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(quoted.join(' '));
      QTest::mouseClick(box->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    Click(Button("btnAddFiles"));
  }

  QStringList Rows() const {
    QStringList rows;
    // Reads the model, so rows scrolled out of sight count too. Separators are turned into forward
    // slashes to compare with what Path() returns.
    QAbstractItemModel* model = Find<QListView>("ListView1")->model();
    for (int row = 0; row < model->rowCount(); ++row)
      rows << QDir::fromNativeSeparators(model->index(row, 0).data().toString());
    return rows;
  }

  void SelectRow(int row) const {
    auto* view = Find<QListView>("ListView1");
    // visualRect is in viewport coordinates, and the viewport is the widget that receives an item
    // view's mouse events.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
  }

  // Both are overwritten whenever AddWithDialog runs, so check them before the next call.
  QStringList SeenFilters;
  bool ShowsHidden = false;
};

TEST_F(FileListTest, ChosenFilesShowSortedAndDuplicatesInAnotherCaseAreIgnored) {
  // On a file system that tells case apart, b.htm and B.HTM are two files, yet the list must treat
  // them as one.
  for (const char* name : {"b.htm", "A.html", ".hidden.htm", "B.HTM"})
    WritePage(QString::fromLatin1(name));
  AddWithDialog({QStringLiteral("b.htm"), QStringLiteral("A.html"), QStringLiteral(".hidden.htm")});
  EXPECT_EQ(SeenFilters, QStringList{QStringLiteral("*.htm *.html")});
  EXPECT_TRUE(ShowsHidden);
  // The paths differ in the file name alone: the dot sorts before letters, and A comes before b
  // with case ignored.
  const QStringList sorted = {Path(QStringLiteral(".hidden.htm")), Path(QStringLiteral("A.html")),
                              Path(QStringLiteral("b.htm"))};
  EXPECT_EQ(Rows(), sorted);
  EXPECT_TRUE(Button("btnRemoveaFileFromlist")->isEnabled());
  EXPECT_TRUE(Button("btnClear")->isEnabled());

  AddWithDialog({QStringLiteral("B.HTM")});
  EXPECT_EQ(Rows(), sorted);
  AddWithDialog({});
  EXPECT_EQ(Rows(), sorted);
}

TEST_F(FileListTest, RemoveTakesTheSelectedRowAndNothingWithoutSelection) {
  Window->AddSourceFiles({Path(QStringLiteral("c.htm")), Path(QStringLiteral("a.htm")),
                          Path(QStringLiteral("b.htm"))});
  Click(Button("btnRemoveaFileFromlist"));
  EXPECT_EQ(Rows().size(), 3);
  // Added as c, a, b but shown as a, b, c, so row 1 is b.htm.
  SelectRow(1);
  Click(Button("btnRemoveaFileFromlist"));
  EXPECT_EQ(Rows(), QStringList({Path(QStringLiteral("a.htm")), Path(QStringLiteral("c.htm"))}));
}

TEST_F(FileListTest, ClearEmptiesTheListAndDisablesItsButtonsAndStart) {
  // Saving beside the source needs no destination, so a single listed file is enough to enable
  // Start.
  Click(Button("RadioSaveToSameDir"));
  Window->AddSourceFiles({Path(QStringLiteral("a.htm"))});
  EXPECT_TRUE(Button("btnStart")->isEnabled());
  Click(Button("btnClear"));
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_FALSE(Button("btnRemoveaFileFromlist")->isEnabled());
  EXPECT_FALSE(Button("btnClear")->isEnabled());
  EXPECT_FALSE(Button("btnStart")->isEnabled());
}

TEST_F(FileListTest, BrowseButtonsFillTheFoldersAndCancelKeepsThem) {
  QDir().mkpath(Path(QStringLiteral("site")));
  QDir().mkpath(Path(QStringLiteral("out")));
  ClickTab(1);
  Click(Button("RadioSaveToSameDir"));
  auto pick = [this](QToolButton* button, const QString& choose) {
    // Starts as true so that the source folder check, which expects false, cannot pass if the
    // handler never ran.
    auto newFolder = std::make_shared<bool>(true);
    WhenModalShows<QFileDialog>([choose, newFolder](QFileDialog* dialog) {
      auto* make = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
      *newFolder = make && make->isVisible();
      auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      if (choose.isEmpty()) {
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return;
      }
      // The folder is chosen from its parent: for <tree>/site the dialog goes to <tree> and
      // selects "site".
      dialog->setDirectory(QFileInfo(choose).path());
      dialog->selectFile(QFileInfo(choose).fileName());
      QTest::mouseClick(box->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    Click(button);
    return *newFolder;
  };

  // The read-only source box takes the folder; no new-folder button there.
  EXPECT_FALSE(pick(SourceFolder()->Edit()->Button(), Path(QStringLiteral("site"))));
  EXPECT_EQ(SourceFolder()->text(), QDir::toNativeSeparators(Path(QStringLiteral("site"))));
  EXPECT_TRUE(Button("btnStart")->isEnabled());
  // An empty choice makes the handler press Cancel, and the folder picked before must still be
  // there.
  pick(SourceFolder()->Edit()->Button(), QString());
  EXPECT_EQ(SourceFolder()->text(), QDir::toNativeSeparators(Path(QStringLiteral("site"))));

  Click(Button("RadioSaveToUserDefinedDir"));
  // A destination of the user's own is now required and still empty, so Start goes off until the
  // next pick fills it.
  EXPECT_FALSE(Button("btnStart")->isEnabled());
  EXPECT_TRUE(pick(Destination()->Button(), Path(QStringLiteral("out"))));
  EXPECT_EQ(Destination()->text(), QDir::toNativeSeparators(Path(QStringLiteral("out"))));
  EXPECT_TRUE(Button("btnStart")->isEnabled());
}

}  // namespace
}  // namespace quillmere
