/*
 * Runs the Preferences command from the main window and checks how the window behaves once the
 * dialog has closed. Leaving with OK saves the choices and reloads the window from them, while
 * Cancel and a failed save leave the window as it was. The dialog is modal, so a test arranges its
 * clicks first and then triggers the action, which returns after the dialog has gone. One test
 * also starts real runs, to see that a saved choice reaches the files written next.
 */
#include "MainWindowFixture.h"

#include "gui/PreferencesDialog.h"

#include <filesystem>

namespace quillmere {
namespace {

using test::readFile;
using test::writeFile;

class PreferencesCommandTest : public test::MainWindowTest {
 protected:
  // Opens File, Preferences, makes the choices below and leaves with `leave`.
  void editPreferences(const char* leave) {
    test::whenModalShows<PreferencesDialog>([leave](PreferencesDialog* dialog) {
      // The own folder is chosen before the rebuild box is clicked, because that box is disabled
      // while results go beside their sources, and click() does nothing on a disabled button. The
      // rebuild click is a toggle: it clears the box here because the stored settings leave it at
      // its default, checked.
      for (const char* name : {"processMethod1", "removeOption2", "language3", "ownFolderChoice"})
        dialog->findChild<QAbstractButton*>(QLatin1String(name))->click();
      dialog->findChild<QLineEdit*>(QStringLiteral("targetFolderEdit"))
          ->setText(QStringLiteral("/chosen"));
      dialog->findChild<QAbstractButton*>(QStringLiteral("rebuildStructureBox"))->click();
      dialog->findChild<QAbstractButton*>(QLatin1String(leave))->click();
    });
    find<QAction>("preferencesAction")->trigger();
  }
};

TEST_F(PreferencesCommandTest, OkReloadsTheWindowAndCancelKeepsIt) {
  writeSettings("LanguageID=1\r\nSaveTotheSameDir=1\r\n");
  open();
  m_window->addSourceFiles({writePage(QStringLiteral("a.htm"))});
  // Makes the window differ from the stored settings, which name no remove method and so mean item
  // 0. If Cancel reloaded the window, choice 3 would be lost.
  click(removeChoice(3));

  editPreferences("cancelButton");
  EXPECT_EQ(find<QTabWidget>("sourceTabs")->currentIndex(), 0);
  EXPECT_TRUE(removeChoice(3)->isChecked());
  EXPECT_TRUE(button("sameFolderChoice")->isChecked());
  EXPECT_EQ(button("startButton")->text(), QStringLiteral("&Start"));

  // Cancel stored nothing, so this second round starts from the same values and its toggle clears
  // the rebuild box again.
  editPreferences("okButton");
  EXPECT_EQ(find<QTabWidget>("sourceTabs")->currentIndex(), 1);
  EXPECT_TRUE(removeChoice(2)->isChecked());
  EXPECT_TRUE(button("ownFolderChoice")->isChecked());
  EXPECT_EQ(destination()->text(), QStringLiteral("/chosen"));
  EXPECT_TRUE(destination()->isEnabled());
  EXPECT_FALSE(button("rebuildStructureBox")->isChecked());
  EXPECT_EQ(button("startButton")->text(), QStringLiteral("開始(&S)"));
  EXPECT_TRUE(find<QAction>("traditionalChineseAction")->isChecked());
  // The enable rule ran: the folder page has no source folder.
  EXPECT_FALSE(button("startButton")->isEnabled());
  // The list is no setting and stays.
  EXPECT_EQ(m_window->files().count(), 1);
}

TEST_F(PreferencesCommandTest, TheLineBreakChoiceAppliesToTheNextRunWhenLeftWithOk) {
  struct Case {
    const char* leave;
    QByteArray expected;
  };
  const Case cases[] = {
      {"okButton", QByteArray("<p>a</p>\n<p>b</p>\n")},
      {"cancelButton", QByteArray("<p>a</p>\r\n<p>b</p>\r\n")},
  };
  for (const Case& c : cases) {
    // The two runs of a case write to different folders, and the folder names carry the button's
    // name, so no result overwrites another.
    const QString before = path(QStringLiteral("before-") + QLatin1String(c.leave));
    writeSettings(
        "LanguageID=1\r\nSaveTotheSameDir=0\r\nRebuildFolderStructure=0\r\n"
        "RemoveMethod=2\r\nUserDefinedTargetPath=" +
        before.toStdString() + "\r\n");
    open();
    // RemoveMethod=2 takes out the comment together with its line, which leaves two paragraphs.
    // Their line ends, LF in the source, show which line-break choice the run used.
    const QString page = writePage(QStringLiteral("lf.htm"), "<p>a</p>\n<!-- x -->\n<p>b</p>\n");
    m_window->addSourceFiles({page});
    runToEnd();
    // The first run writes CR LF, as the window always did.
    EXPECT_EQ(read(before + QStringLiteral("/lf.htm")), QByteArray("<p>a</p>\r\n<p>b</p>\r\n"))
        << c.leave;

    test::whenModalShows<PreferencesDialog>([&c](PreferencesDialog* dialog) {
      dialog->findChild<QAbstractButton*>(QStringLiteral("keepLineBreaksChoice"))->click();
      dialog->findChild<QAbstractButton*>(QLatin1String(c.leave))->click();
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog was left open";
        dialog->reject();
      }
    });
    find<QAction>("preferencesAction")->trigger();
    const QString after = path(QStringLiteral("after-") + QLatin1String(c.leave));
    // Needed after OK and Cancel alike: either way the window still holds the first run's folder,
    // which is also the stored one.
    typeDestination(after);
    runToEnd();
    EXPECT_EQ(read(after + QStringLiteral("/lf.htm")), c.expected) << c.leave;
  }
}

TEST_F(PreferencesCommandTest, AFailedSaveIsReportedAndTheWindowIsNotReloaded) {
  const std::string file = settingsFile();
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  const std::string before = readFile(file);
  // Shared by two nested callbacks, the second of which runs after the dialog callback has clicked
  // OK.
  auto error = std::make_shared<QString>();
  test::whenModalShows<PreferencesDialog>([error](PreferencesDialog* dialog) {
    dialog->findChild<QAbstractButton*>(QStringLiteral("removeOption2"))->click();
    // OK needs a destination.
    dialog->findChild<QAbstractButton*>(QStringLiteral("sameFolderChoice"))->click();
    // The error box shows once the dialog is gone.
    test::whenModalShows<QMessageBox>([error](QMessageBox* box) {
      *error = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    dialog->findChild<QAbstractButton*>(QStringLiteral("okButton"))->click();
  });
  find<QAction>("preferencesAction")->trigger();
  EXPECT_EQ(*error, QStringLiteral("Unable to write to ") + QString::fromStdString(file));
  EXPECT_EQ(readFile(file), before);
  // Item 2 was chosen in the dialog, so item 0 shows that the window did not take over the unsaved
  // choice.
  EXPECT_TRUE(removeChoice(0)->isChecked());
  EXPECT_TRUE(m_window->isVisible());
}

}  // namespace
}  // namespace quillmere
