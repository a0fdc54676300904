/*
 * Drives the Preferences command from menu to main window: a handler fills in the modal dialog and
 * leaves it by a button, and the test then checks whether the window took over the stored
 * settings. Cancel and a failed save must leave the window's fields alone, while OK reloads them.
 */
#include "MainWindowFixture.h"

#include "settings/frmPreferencesDlg.h"

#include <filesystem>

namespace quillmere {
namespace {

class PreferencesCommandTest : public testing::MainWindowTest {
 protected:
  // Opens File, Preferences, makes the choices below and leaves with `leave`.
  void EditPreferences(const char* leave) {
    testing::WhenModalShows<TPreferencesDlg>([leave](TPreferencesDlg* dialog) {
      // The choices differ from the settings the test starts with, so a reload shows in each
      // field. The check box further down is toggled, not set: it goes from its default of on to
      // off.
      for (const char* name : {"RdgDefProcessMethodItem1", "RGremoveMethodItem2",
                               "RdgDefLanguageItem3", "RadioSaveToUserDefinedDir"})
        dialog->findChild<QAbstractButton*>(QLatin1String(name))->click();
      dialog->findChild<QLineEdit*>(QStringLiteral("lmButtonEditOut"))
          ->setText(QStringLiteral("/chosen"));
      dialog->findChild<QAbstractButton*>(QStringLiteral("ChkRebuildFolderStructure"))->click();
      dialog->findChild<QAbstractButton*>(QLatin1String(leave))->click();
    });
    Find<QAction>("ActFile_Preferences")->trigger();
  }
};

TEST_F(PreferencesCommandTest, OkReloadsTheWindowAndCancelKeepsIt) {
  WriteSettings("LanguageID=1\r\nSaveTotheSameDir=1\r\n");
  Open();
  Window->AddSourceFiles({WritePage(QStringLiteral("a.htm"))});
  // Chosen in the window but never stored. If Cancel reloaded the settings, this would fall back
  // to the stored method, so the check after Cancel would notice.
  Click(Button("RemoveMethodItem3"));

  EditPreferences("CancelBtn");
  EXPECT_EQ(Find<QTabWidget>("PageControl1")->currentIndex(), 0);
  EXPECT_TRUE(Button("RemoveMethodItem3")->isChecked());
  EXPECT_TRUE(Button("RadioSaveToSameDir")->isChecked());
  EXPECT_EQ(Button("btnStart")->text(), QStringLiteral("&Start"));

  EditPreferences("OKBtn");
  // RdgDefProcessMethodItem1 was chosen, and process method 1 is the tab with index 1, the folder
  // page.
  EXPECT_EQ(Find<QTabWidget>("PageControl1")->currentIndex(), 1);
  EXPECT_TRUE(Button("RemoveMethodItem2")->isChecked());
  EXPECT_TRUE(Button("RadioSaveToUserDefinedDir")->isChecked());
  EXPECT_EQ(Destination()->text(), QStringLiteral("/chosen"));
  EXPECT_TRUE(Destination()->isEnabled());
  EXPECT_FALSE(Button("ChkRebuildFolderStructure")->isChecked());
  EXPECT_EQ(Button("btnStart")->text(), QStringLiteral("開始(&S)"));
  EXPECT_TRUE(Find<QAction>("ActLanguage_ChineseTrad")->isChecked());
  // The enable rule ran: the folder page has no source folder.
  EXPECT_FALSE(Button("btnStart")->isEnabled());
  // The list is no setting and stays.
  EXPECT_EQ(Window->Files().Count(), 1);
}

TEST_F(PreferencesCommandTest, AFailedSaveIsReportedAndTheWindowIsNotReloaded) {
  const std::string file = SettingsFile();
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  const std::string before = ReadAll(file);
  auto error = std::make_shared<QString>();
  // Handlers are nested here: the one for the error box is registered while the dialog is still
  // open, just before the OK click that leads to the box.
  testing::WhenModalShows<TPreferencesDlg>([error](TPreferencesDlg* dialog) {
    dialog->findChild<QAbstractButton*>(QStringLiteral("RGremoveMethodItem2"))->click();
    // OK needs a destination.
    dialog->findChild<QAbstractButton*>(QStringLiteral("RadioSaveToSameDir"))->click();
    // The error box shows once the dialog is gone.
    testing::WhenModalShows<QMessageBox>([error](QMessageBox* box) {
      *error = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    dialog->findChild<QAbstractButton*>(QStringLiteral("OKBtn"))->click();
  });
  Find<QAction>("ActFile_Preferences")->trigger();
  EXPECT_EQ(*error, QStringLiteral("Unable to write to ") + QString::fromStdString(file));
  EXPECT_EQ(ReadAll(file), before);
  // SetUp stores no remove method, so the window began with item 0. The dialog's choice of item 2
  // was not saved and must not show up here.
  EXPECT_TRUE(Button("RemoveMethodItem0")->isChecked());
  EXPECT_TRUE(Window->isVisible());
}

}  // namespace
}  // namespace quillmere
