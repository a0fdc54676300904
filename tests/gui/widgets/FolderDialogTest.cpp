/*
 * Exercises the folder chooser on a real folder tree with names that are awkward to show, sort or
 * convert. Most tests go through pick(), which registers a function to act as the user, opens the
 * picker and returns what was chosen once that function has closed the dialog. Paths are turned
 * into text for the dialog and back into bytes for comparison, so a name damaged on the way is
 * noticed.
 */
#include "gui/widgets/FolderDialog.h"

#include "gui/FileNameText.h"
#include "gui/widgets/FolderPicker.h"
#include "support/Files.h"
#include "support/FolderDialogDriver.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <string>

namespace quillmere {
namespace {

using test::whenModalShows;

// The folders a chooser lists, by the bytes of their names.
constexpr const char* kNotUtf8 = "b\xff";
// The bytes c3 a9 are one accented letter in UTF-8, while the ff in the name above cannot occur in
// UTF-8 at all.
constexpr const char* kAccented = "caf\xc3\xa9";
constexpr const char* kSpaced = "with space";

class FolderDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The system call takes the name as bytes, so the one that is not UTF-8 reaches the disk
    // without passing through a text conversion.
    ASSERT_EQ(::mkdir(m_tree.path("base").c_str(), 0777), 0);
    for (const char* name : {kNotUtf8, kAccented, kSpaced, "2 pages", "10 pages", "Alpha",
                             ".hidden", "alpha 3", "Delta"})
      ASSERT_EQ(::mkdir(m_tree.path(std::string("base/") + name).c_str(), 0777), 0) << name;
    test::writeFile(m_tree.path("base/page.htm"), "<p>a</p>");
    // Link targets are relative to the folder that holds the link, here base. The three links lead
    // to a folder, to a file and to nothing, and only the first belongs in a list of folders.
    ASSERT_EQ(::symlink("Alpha", m_tree.path("base/linked").c_str()), 0);
    ASSERT_EQ(::symlink("page.htm", m_tree.path("base/to a page").c_str()), 0);
    ASSERT_EQ(::symlink("none", m_tree.path("base/dangling").c_str()), 0);
  }
  void TearDown() override { test::expectNoPendingModals(); }

  QString text(const std::string& relative) const { return fileNameText(m_tree.path(relative)); }

  static QStringList listed(FolderDialog* dialog) {
    QStringList names;
    QListWidget* list = test::subfolderList(dialog);
    for (int row = 0; row < list->count(); ++row) names << list->item(row)->text();
    return names;
  }

  // Opens the picker at start with act answering it; what it returned.
  QString pick(const QString& start, std::function<void(FolderDialog*)> act) {
    // Registered before pickFolder is called, because that call returns only when the dialog has
    // been answered.
    whenModalShows<FolderDialog>(std::move(act));
    return pickFolder(&m_owner, {start, /*offerNewFolder=*/true, /*trailingSeparator=*/false});
  }

  test::TempTree m_tree;
  QWidget m_owner;
};

TEST_F(FolderDialogTest, ListsFoldersByTheirBytesInTheDesktopsOrderHiddenOnlyWhenAsked) {
  const QString notUtf8 = fileNameText(kNotUtf8);
  const QString accented = QString::fromUtf8(kAccented);
  // Numbers sort by value, so 2 comes before 10, and case does not separate "Alpha" from "alpha
  // 3". The link to a folder is listed; page.htm, the link to it and the dangling link are not.
  QStringList expected = {QStringLiteral("2 pages"),
                          QStringLiteral("10 pages"),
                          QStringLiteral("Alpha"),
                          QStringLiteral("alpha 3"),
                          notUtf8,
                          accented,
                          QStringLiteral("Delta"),
                          QStringLiteral("linked"),
                          QString::fromUtf8(kSpaced)};
  FolderDialog dialog(&m_owner, text("base"), true);
  EXPECT_EQ(listed(&dialog), expected);
  dialog.findChild<QCheckBox*>(QStringLiteral("showHiddenFolders"))->setChecked(true);
  // The open dialog must list anew when the box is checked, with the hidden folder ahead of the
  // names that start with digits.
  expected.prepend(QStringLiteral(".hidden"));
  EXPECT_EQ(listed(&dialog), expected);
}

TEST_F(FolderDialogTest, AChosenFolderComesBackAsTheBytesOfItsName) {
  for (const char* name : {kNotUtf8, kAccented, kSpaced}) {
    const std::string relative = std::string("base/") + name;
    // The start path names a file, so the dialog is expected to open at the folder that holds it.
    const QString chosen = pick(text("base/page.htm"), [&](FolderDialog* dialog) {
      EXPECT_EQ(dialog->folder(), text("base")) << name;
      test::chooseInFolderDialog(dialog, text(relative));
    });
    EXPECT_EQ(fileNameBytes(chosen), m_tree.path(relative)) << name;
  }
  // Opened at such a folder, OK takes it.
  const QString chosen = pick(text(std::string("base/") + kNotUtf8), [](FolderDialog* dialog) {
    // Nothing is selected or typed first, so OK has only the folder shown to return.
    QTest::mouseClick(test::folderDialogButton(dialog, "okButton"), Qt::LeftButton);
  });
  EXPECT_EQ(fileNameBytes(chosen), m_tree.path(std::string("base/") + kNotUtf8));
}

// Enter opens the current subfolder, Backspace and Up go back up, the path
// box goes where it is told and takes the folder shown; a path that names no
// folder is neither gone to nor taken.
TEST_F(FolderDialogTest, KeysAndButtonsGoThroughTheFolders) {
  const QString base = text("base");
  const QString spaced = text(std::string("base/") + kSpaced);
  const QString alpha = text("base/Alpha");
  struct Seen {
    QString typedIn, afterBackspace, currentAfterBackspace, afterEnter, afterUp, relative,
        afterMissing, home;
    bool openAfterMissing = false;
  };
  // Filled while the dialog is open and checked after it has closed. The function given to pick()
  // is a copy, and the shared pointer lets that copy write to the same record.
  auto seen = std::make_shared<Seen>();
  const QString chosen = pick(base, [=](FolderDialog* dialog) {
    QListWidget* list = test::subfolderList(dialog);
    test::typeIntoFolderPathBox(dialog, spaced);
    seen->typedIn = dialog->folder();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Backspace);
    seen->afterBackspace = dialog->folder();
    // Going up must leave the folder just left as the current item, and the Return below relies on
    // that to go back into it. Without a current item the text is empty and the check fails.
    seen->currentAfterBackspace = list->currentItem() ? list->currentItem()->text() : QString();
    QTest::keyClick(list, Qt::Key_Return);
    seen->afterEnter = dialog->folder();
    QTest::mouseClick(test::folderDialogButton(dialog, "upFolderButton"), Qt::LeftButton);
    seen->afterUp = dialog->folder();
    // A relative path counts from the folder shown, which is base at this point, so this leads to
    // base/Alpha.
    test::typeIntoFolderPathBox(dialog, QStringLiteral("Alpha"));
    seen->relative = dialog->folder();
    test::typeIntoFolderPathBox(dialog, base + QStringLiteral("/none"));
    // With a missing path in the box OK must neither close the dialog nor change the folder, so it
    // stays at Alpha.
    QTest::mouseClick(test::folderDialogButton(dialog, "okButton"), Qt::LeftButton);
    seen->afterMissing = dialog->folder();
    seen->openAfterMissing = dialog->isVisible();
    QTest::mouseClick(test::folderDialogButton(dialog, "homeFolderButton"), Qt::LeftButton);
    seen->home = dialog->folder();
    // Typing the path goes to the folder but leaves the dialog open; it takes the second Return,
    // below, to choose it.
    test::typeIntoFolderPathBox(dialog, alpha);
    // Enter on the folder shown takes it.
    QTest::keyClick(test::folderPathBox(dialog), Qt::Key_Return);
  });
  EXPECT_EQ(seen->typedIn, spaced);
  EXPECT_EQ(seen->afterBackspace, base);
  EXPECT_EQ(seen->currentAfterBackspace, QString::fromUtf8(kSpaced));
  EXPECT_EQ(seen->afterEnter, spaced);
  EXPECT_EQ(seen->afterUp, base);
  EXPECT_EQ(seen->relative, alpha);
  EXPECT_EQ(seen->afterMissing, alpha);
  EXPECT_TRUE(seen->openAfterMissing);
  // Cleaned so that a trailing slash in the home path makes no difference.
  EXPECT_EQ(seen->home, QDir::cleanPath(QDir::homePath()));
  EXPECT_EQ(chosen, alpha);
}

// "New folder" makes the folder named and selects it, so OK takes it; a
// name that is taken is refused with the reason.
TEST_F(FolderDialogTest, NewFolderMakesTheFolderNamedOrSaysWhyNot) {
  struct Case {
    const char* name;
    bool made;
  };
  for (const Case c : {Case{"fresh one", true}, Case{"Alpha", false}}) {
    auto refusal = std::make_shared<QString>();
    const QString chosen = pick(text("base"), [=](FolderDialog* dialog) {
      whenModalShows<QInputDialog>([=](QInputDialog* ask) {
        if (!c.made) {
          // The handlers are nested in the order the boxes appear. For a name that is taken,
          // Return in the input box brings up the message, so its handler must be in place before
          // that key. For a fresh name none is registered, as it would be left waiting and fail in
          // TearDown.
          whenModalShows<QMessageBox>([refusal](QMessageBox* box) {
            *refusal = box->text();
            box->accept();
          });
        }
        QLineEdit* field = ask->findChild<QLineEdit*>();
        // Leaves only this function when it fails, not the whole test.
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, QString::fromUtf8(c.name));
        QTest::keyClick(field, Qt::Key_Return);
      });
      QTest::mouseClick(test::folderDialogButton(dialog, "newFolderButton"), Qt::LeftButton);
      // After a new folder is made, OK takes it because it is selected; after a refusal nothing
      // new is selected, and OK returns base.
      QTest::mouseClick(test::folderDialogButton(dialog, "okButton"), Qt::LeftButton);
    });
    const std::string made = m_tree.path(std::string("base/") + c.name);
    if (c.made) {
      EXPECT_EQ(fileNameBytes(chosen), made) << c.name;
      struct stat status {};
      EXPECT_TRUE(::stat(made.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) << c.name;
      EXPECT_TRUE(refusal->isEmpty()) << c.name;
    } else {
      EXPECT_EQ(chosen, text("base")) << c.name;
      EXPECT_TRUE(refusal->contains(QString::fromStdString(made))) << refusal->toStdString();
      // This is the system's own text for a name that already exists, so the message must pass on
      // the real reason along with the path.
      EXPECT_TRUE(refusal->contains(QStringLiteral("File exists"))) << refusal->toStdString();
    }
  }
}

}  // namespace
}  // namespace quillmere
