/*
 * Drives the preferences dialog through simulated clicks and keys, then checks what it shows and
 * what reaches the settings file. Tests that only look at the dialog build it on the stack and
 * show it, while those about saving or leaving go through runDialog, which opens it modally and
 * gets the verdict back. shownBy turns the widgets into one Shown value, so an expected state is
 * written as a whole and compared in one step. Settings are written to the file before a dialog is
 * built, since the stored values are what it opens with. Anything that will open a modal window
 * has its handler armed first.
 */
#include "gui/PreferencesDialog.h"

#include "gui/widgets/BrowseEdit.h"
#include "i18n/Language.h"
#include "i18n/Text.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"
#include "support/Files.h"
#include "support/FolderDialogDriver.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace quillmere {
namespace {

using test::readFile;
using test::whenModalShows;

// What the dialog shows, compared as a whole so a failure names every field.
struct Shown {
  // The initial values of these fields are the dialog's state when there is no settings file;
  // kDefaults is nothing more than a Shown left untouched. Changing one changes what the tests
  // expect of the defaults.
  int page = 0;
  int processMethod = 0;
  int removeMethod = 0;
  int language = 0;
  bool sameFolder = true;
  bool ownFolder = false;
  bool rebuild = true;
  QString folder;
  bool folderControlsEnabled = false;
  bool okEnabled = true;
  bool keepLineBreaks = false;
  bool crLfLineBreaks = true;
  // Compares every field, so a new one joins the comparison by itself, but it has to be added to
  // PrintTo by hand to appear in a failure.
  bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when EXPECT_EQ on two Shown values fails, so
// it has to stay in the namespace of Shown.
void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{page " << s.page << ", process " << s.processMethod << ", remove " << s.removeMethod
      << ", language " << s.language << ", same " << s.sameFolder << ", own " << s.ownFolder
      << ", rebuild " << s.rebuild << ", folder \"" << s.folder.toStdString()
      << "\", folder controls " << s.folderControlsEnabled << ", ok " << s.okEnabled
      << ", keep breaks " << s.keepLineBreaks << ", CR LF " << s.crLfLineBreaks << "}";
}

// The defaults as the dialog shows them.
const Shown kDefaults{};

// Each value here differs from its default, so a setting that was not read, or was reset by
// mistake, shows up in the comparison.
const std::string kEveryKey =
    "LanguageID=2\nProcessMethod=1\nRebuildFolderStructure=0\nSaveTotheSameDir=0\n"
    "RemoveMethod=3\nUserDefinedTargetPath=/data/out\nKeepOriginalLineBreaks=1\n";
// Filled by position in the order of Shown's fields, which is not the order of the keys: 1, 3, 2
// are ProcessMethod=1, RemoveMethod=3 and LanguageID=2. A field inserted in the middle of Shown
// shifts everything after it.
const Shown kEveryKeyShown{0,    1,    3,    2,    false, true, false, QStringLiteral("/data/out"),
                           true, true, true, false};

// Looks a widget up by type and object name. A miss is recorded as a failure with the name before
// null is returned; the callers use the result unchecked, so the names must match the dialog's.
template <typename T>
T* find(QWidget* dialog, const QString& name) {
  auto* widget = dialog->findChild<T*>(name);
  if (!widget) ADD_FAILURE() << "no widget " << name.toStdString();
  return widget;
}

// An item of one of the dialog's choices: "processMethod", "removeOption" or
// "language".
QRadioButton* item(QWidget* dialog, const char* group, int index) {
  // The object name is the group followed by the index, so "removeOption" with 2 finds
  // "removeOption2".
  return find<QRadioButton>(dialog, QLatin1String(group) + QString::number(index));
}

// Gives the index of the first checked item, or -1 when none is, a value that no expected state
// holds. The count has to match the number of items, as asking for one too many makes find report
// a failure.
int checkedItem(QWidget* dialog, const char* group, int count) {
  for (int i = 0; i < count; ++i)
    if (item(dialog, group, i)->isChecked()) return i;
  return -1;
}

// Reads the widgets themselves and not the settings, so it also sees edits not yet saved. It
// switches no page: checked and enabled states can be read on hidden pages too, and the page
// number stays as the test left it.
Shown shownBy(QWidget* dialog) {
  auto* edit = find<BrowseEdit>(dialog, QStringLiteral("targetFolderEdit"));
  auto* rebuild = find<QCheckBox>(dialog, QStringLiteral("rebuildStructureBox"));
  Shown s;
  s.page = find<QTabWidget>(dialog, QStringLiteral("pages"))->currentIndex();
  s.processMethod = checkedItem(dialog, "processMethod", 2);
  s.removeMethod = checkedItem(dialog, "removeOption", 4);
  s.language = checkedItem(dialog, "language", 4);
  s.sameFolder = find<QRadioButton>(dialog, QStringLiteral("sameFolderChoice"))->isChecked();
  s.ownFolder = find<QRadioButton>(dialog, QStringLiteral("ownFolderChoice"))->isChecked();
  s.rebuild = rebuild->isChecked();
  s.folder = edit->text();
  // The three go together; a mismatch shows as a state no case expects.
  s.folderControlsEnabled =
      edit->isEnabled() && rebuild->isEnabled() && edit->button()->isEnabled();
  // The combined flag above is false both when all three are off and when only some are. This
  // check tells the two apart.
  if (edit->isEnabled() != rebuild->isEnabled() || edit->isEnabled() != edit->button()->isEnabled())
    ADD_FAILURE() << "folder controls enabled apart";
  s.okEnabled = find<QPushButton>(dialog, QStringLiteral("okButton"))->isEnabled();
  s.keepLineBreaks =
      find<QRadioButton>(dialog, QStringLiteral("keepLineBreaksChoice"))->isChecked();
  s.crLfLineBreaks =
      find<QRadioButton>(dialog, QStringLiteral("crLfLineBreaksChoice"))->isChecked();
  return s;
}

// Clicks a control as the user would, on the page that holds it.
void clickIn(QWidget* dialog, QAbstractButton* button) {
  // The page is switched first because the widgets of the other pages are hidden and cannot be
  // clicked. That page stays open afterwards, which changes Shown::page; a button that no page
  // holds leaves the current page alone.
  auto* pages = find<QTabWidget>(dialog, QStringLiteral("pages"));
  for (int i = 0; i < pages->count(); ++i)
    if (pages->widget(i)->isAncestorOf(button)) pages->setCurrentIndex(i);
  // Near the left end, where a radio or check box takes clicks whatever its width.
  QTest::mouseClick(button, Qt::LeftButton, {},
                    QPoint(qMin(10, button->width() / 2), button->height() / 2));
}

// Looks up by the common base class, so one helper serves push buttons, radio buttons and check
// boxes.
void clickNamed(QWidget* dialog, const char* name) {
  clickIn(dialog, find<QAbstractButton>(dialog, QLatin1String(name)));
}

// Adds to the text already in the edit, then presses Backspace as many times as asked: "ab" with 2
// leaves the edit as it was. The edit must be enabled, as a disabled widget ignores keys, so the
// own folder has to be the choice before this is called.
void typeFolder(QWidget* dialog, const QString& text, int erase = 0) {
  auto* edit = find<BrowseEdit>(dialog, QStringLiteral("targetFolderEdit"));
  find<QTabWidget>(dialog, QStringLiteral("pages"))->setCurrentIndex(1);
  edit->setFocus();
  // Puts the cursor at the end with nothing selected, so that the keys append instead of replacing
  // a selection.
  edit->end(false);
  QTest::keyClicks(edit, text);
  for (int i = 0; i < erase; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
}

// Presses Yes or No in the Reset question and returns what it asked.
std::shared_ptr<QString> answerReset(QWidget* dialog, QMessageBox::StandardButton answer) {
  // Shared between the handler, which fills it in while the question is open, and the caller, who
  // reads it after the click. It stays empty if no question came up.
  auto asked = std::make_shared<QString>();
  whenModalShows<QMessageBox>([asked, answer](QMessageBox* box) {
    *asked = box->text();
    // Also makes sure that the box has the button pressed next.
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QTest::mouseClick(box->button(answer), Qt::LeftButton);
  });
  // Comes after the handler is armed, because the question is modal and needs an answer before the
  // test can go on.
  clickNamed(dialog, "resetButton");
  return asked;
}

class PreferencesDialogTest : public ::testing::Test {
 protected:
  // Captions and questions are compared with uiText, so every test starts from a known language;
  // TearDown undoes this and whatever language a test set itself.
  void SetUp() override { setLanguage(Language::English); }
  void TearDown() override {
    test::expectNoPendingModals();
    resetLanguage();
  }

  // Asks Preferences for the path, so the tests write and read the very file that the settings
  // code uses.
  static std::string iniPath() { return Preferences().fileName(); }
  // Writes the section header and then the keys as given, so each key line must bring its own line
  // end.
  static void storeKeys(const std::string& keys) {
    test::writeFile(iniPath(), "[Preferences]\n" + keys);
  }
  static bool iniExists() { return std::filesystem::exists(iniPath()); }

  // Opens the dialog as the main window does; act works on it and ends it.
  // True when it was left with OK and saved.
  static bool runDialog(const std::function<void(PreferencesDialog*)>& act,
                        QWidget* parent = nullptr) {
    // Armed before the dialog opens, since editPreferences returns only when the dialog has been
    // left.
    whenModalShows<PreferencesDialog>([act](PreferencesDialog* dialog) {
      act(dialog);
      // An act that forgets to end the dialog would otherwise block the run for good. Rejecting it
      // turns that into an ordinary failure, with nothing saved.
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog was left open";
        dialog->reject();
      }
    });
    return PreferencesDialog::editPreferences(parent);
  }

  // GoogleTest builds a new fixture for each test, so this is in place before SetUp and no test
  // sees the settings of another.
  test::TempHome m_home;
};

TEST_F(PreferencesDialogTest, OpensOnTheSourcePageWithTheStoredValues) {
  // No keys means that no settings file exists at all, which is different from a file with an
  // empty section.
  struct Case {
    const char* name;
    std::optional<std::string> keys;
    Shown expected;
  };
  // The rebuild setting in these cases is valid and not the default. Seeing it off proves that the
  // file was read and that only the bad values fell back to item 0, not the whole file.
  Shown outOfRange = kDefaults;
  outOfRange.rebuild = false;
  const Case cases[] = {
      {"no settings file: the defaults", std::nullopt, kDefaults},
      {"every key", kEveryKey, kEveryKeyShown},
      {"line breaks that are no number show CR LF", "KeepOriginalLineBreaks=yes\n", kDefaults},
      {"out-of-range values show item 0",
       "LanguageID=5\nProcessMethod=2\nRemoveMethod=7\nRebuildFolderStructure=0\n", outOfRange},
      {"negative values show item 0",
       "LanguageID=-1\nProcessMethod=-1\nRemoveMethod=-1\nRebuildFolderStructure=0\n", outOfRange},
  };
  for (const Case& c : cases) {
    // Clears what the previous case stored, so that a case without keys really starts without a
    // file. Removing a file that is not there is no error.
    std::filesystem::remove(iniPath());
    if (c.keys) storeKeys(*c.keys);
    PreferencesDialog dialog;
    dialog.show();
    EXPECT_EQ(shownBy(&dialog), c.expected) << c.name;
  }
}

TEST_F(PreferencesDialogTest, FolderControlsAndOkFollowTheDestinationChoiceAndTheTypedFolder) {
  // The click comes first, then the typing, then the erasing; a null click or an empty text skips
  // its step, and an empty text skips the erasing as well.
  struct Case {
    const char* name;
    std::string keys;
    const char* click;  // a destination choice, or nullptr
    QString type;
    int erase;
    bool folderControlsEnabled;
    bool okEnabled;
  };
  // These two differ only in the stored choice, both with a blank folder, so a difference in OK
  // comes from the choice alone.
  const std::string same = "SaveTotheSameDir=1\nUserDefinedTargetPath=\n";
  const std::string ownBlank = "SaveTotheSameDir=0\nUserDefinedTargetPath=\n";
  const Case cases[] = {
      {"same folder stored: folder controls off, OK on", same, nullptr, {}, 0, false, true},
      {"own folder stored with a name: OK on",
       "SaveTotheSameDir=0\nUserDefinedTargetPath=/d\n",
       nullptr,
       {},
       0,
       true,
       true},
      {"own folder stored blank: OK off at once", ownBlank, nullptr, {}, 0, true, false},
      {"choosing this folder with an empty edit disables OK",
       same,
       "ownFolderChoice",
       {},
       0,
       true,
       false},
      {"a typed folder enables OK at once", same, "ownFolderChoice", QStringLiteral("/data/out"), 0,
       true, true},
      {"blanks only keep OK off", same, "ownFolderChoice", QStringLiteral("  \t "), 0, true, false},
      {"erasing the typed folder disables OK again", ownBlank, nullptr, QStringLiteral("ab"), 2,
       true, false},
      {"back to the same folder enables OK whatever the edit holds",
       ownBlank,
       "sameFolderChoice",
       {},
       0,
       false,
       true},
  };
  for (const Case& c : cases) {
    storeKeys(c.keys);
    PreferencesDialog dialog;
    dialog.show();
    // Has to come before the typing, because choosing the own folder is what enables the edit.
    if (c.click) clickNamed(&dialog, c.click);
    if (!c.type.isEmpty()) typeFolder(&dialog, c.type, c.erase);
    const Shown shown = shownBy(&dialog);
    EXPECT_EQ(shown.folderControlsEnabled, c.folderControlsEnabled) << c.name;
    EXPECT_EQ(shown.okEnabled, c.okEnabled) << c.name;
  }
}

TEST_F(PreferencesDialogTest, BrowseButtonFillsTheFolderOrLeavesItOnCancel) {
  // The folder is made beforehand so that there is something for the chooser to pick.
  const QString picked = QString::fromStdString(m_home.tree().path("out"));
  ASSERT_TRUE(QDir().mkpath(picked));
  struct Case {
    const char* name;
    bool choose;
    QString expectedFolder;
    bool okEnabled;
  };
  const Case cases[] = {
      {"a picked folder fills the edit and enables OK", true, picked, true},
      {"cancel leaves the edit empty and OK off", false, QString(), false},
  };
  for (const Case& c : cases) {
    storeKeys("SaveTotheSameDir=0\nUserDefinedTargetPath=\n");
    PreferencesDialog dialog;
    dialog.show();
    // Starts out false, so the check below also fails if the folder chooser never opened.
    bool newFolderOffered = false;
    // Holding references to locals works here because the chooser opens and closes within the
    // click below, while they are still alive.
    whenModalShows<FolderDialog>([&c, &picked, &newFolderOffered](FolderDialog* picker) {
      newFolderOffered = test::offersNewFolder(picker);
      if (c.choose) {
        test::chooseInFolderDialog(picker, picked);
      } else {
        test::cancelFolderDialog(picker);
      }
    });
    // The browse button is on the second page and can be clicked only while that page is open.
    find<QTabWidget>(&dialog, QStringLiteral("pages"))->setCurrentIndex(1);
    QTest::mouseClick(find<BrowseEdit>(&dialog, QStringLiteral("targetFolderEdit"))->button(),
                      Qt::LeftButton);
    const Shown shown = shownBy(&dialog);
    EXPECT_TRUE(newFolderOffered) << c.name;
    EXPECT_EQ(shown.folder, c.expectedFolder) << c.name;
    EXPECT_EQ(shown.okEnabled, c.okEnabled) << c.name;
  }
}

// The counterpart of the case in OkSavesWhatTheDialogShows where Enter saves: here the folder is
// blank, so OK is disabled and the same key must do nothing.
TEST_F(PreferencesDialogTest, EnterOnADisabledOkKeepsTheDialogOpen) {
  storeKeys("SaveTotheSameDir=0\nUserDefinedTargetPath=\n");
  const std::string before = readFile(iniPath());
  const bool accepted = runDialog([](PreferencesDialog* dialog) {
    typeFolder(dialog, QStringLiteral(" "));
    QTest::keyClick(find<BrowseEdit>(dialog, QStringLiteral("targetFolderEdit")), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // Leaves the dialog without saving, since runDialog reports one that is still open.
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_FALSE(accepted);
  EXPECT_EQ(readFile(iniPath()), before);
}

TEST_F(PreferencesDialogTest, ResetAsksAndShowsTheDefaultsWithoutSaving) {
  struct Case {
    const char* name;
    QMessageBox::StandardButton answer;
    Shown expected;
  };
  // Both expected states have page 0, so this also checks that Reset does not move to another
  // page.
  const Case cases[] = {
      {"Yes shows the defaults", QMessageBox::Yes, kDefaults},
      {"No keeps what was shown", QMessageBox::No, kEveryKeyShown},
  };
  for (const Case& c : cases) {
    storeKeys(kEveryKey);
    const std::string before = readFile(iniPath());
    const bool accepted = runDialog([&c](PreferencesDialog* dialog) {
      const auto asked = answerReset(dialog, c.answer);
      EXPECT_EQ(*asked, uiText(Text::ResetQuestion)) << c.name;
      EXPECT_EQ(shownBy(dialog), c.expected) << c.name;
      // Cancelling after the Reset shows that the defaults were only displayed: the file must
      // still hold the old bytes.
      clickNamed(dialog, "cancelButton");
    });
    EXPECT_FALSE(accepted) << c.name;
    EXPECT_EQ(readFile(iniPath()), before) << c.name;
  }
}

TEST_F(PreferencesDialogTest, AFolderNameThatIsNoUtf8IsSavedBackByteForByte) {
  // Latin-1 "café", a name such folders still have on older disks.
  storeKeys("SaveTotheSameDir=0\nUserDefinedTargetPath=/tmp/caf\xe9\n");
  // Presses OK with nothing edited. The byte E9 before a line end is not valid UTF-8, so a plain
  // trip through QString would turn it into a replacement character and the folder would no longer
  // be found.
  EXPECT_TRUE(runDialog([](PreferencesDialog* d) { clickNamed(d, "okButton"); }));
  EXPECT_NE(readFile(iniPath()).find("UserDefinedTargetPath=/tmp/caf\xe9\n"), std::string::npos)
      << readFile(iniPath());
}

// Compares the whole file, order included. Keys already present keep their place and the missing
// ones follow in the order of a first save: a file with only SaveTotheSameDir keeps that line
// first, then gets LanguageID, ProcessMethod and the rest. Settings that the edits do not touch,
// such as Backup, are written too.
TEST_F(PreferencesDialogTest, OkSavesWhatTheDialogShows) {
  struct Case {
    const char* name;
    std::optional<std::string> keys;
    std::function<void(PreferencesDialog*)> edit;
    std::string expectedFile;
  };
  const Case cases[] = {
      {"first save writes every key in order, the folder with its blanks", std::nullopt,
       [](PreferencesDialog* d) {
         clickIn(d, item(d, "processMethod", 1));
         clickNamed(d, "keepLineBreaksChoice");
         // Must come before the next two steps, since the folder edit and the rebuild box are
         // enabled only for the own folder.
         clickNamed(d, "ownFolderChoice");
         // The blanks at both ends are part of the name. The file holds them inside quotes, as the
         // expected text shows.
         typeFolder(d, QStringLiteral("  /data/my out  "));
         // The box starts checked, so one click turns it off and RebuildFolderStructure=0 is
         // expected.
         clickNamed(d, "rebuildStructureBox");
         clickIn(d, item(d, "removeOption", 2));
         clickIn(d, item(d, "language", 3));
         clickNamed(d, "okButton");
       },
       "[Preferences]\nLanguageID=3\nProcessMethod=1\nRebuildFolderStructure=0\n"
       "SaveTotheSameDir=0\nRemoveMethod=2\nUserDefinedTargetPath=\"  /data/my out  \"\n"
       "KeepOriginalLineBreaks=1\nSealing=none\nProtectStyles=all\nWindowWidth=0\nWindowHeight="
       "0\nBackup=none\nBackupSuffix=~\n"},
      {"CR LF chosen over stored kept breaks", kEveryKey,
       [](PreferencesDialog* d) {
         clickNamed(d, "crLfLineBreaksChoice");
         clickNamed(d, "okButton");
       },
       "[Preferences]\nLanguageID=2\nProcessMethod=1\nRebuildFolderStructure=0\n"
       "SaveTotheSameDir=0\nRemoveMethod=3\nUserDefinedTargetPath=/data/out\n"
       "KeepOriginalLineBreaks=0\nSealing=none\nProtectStyles=all\nWindowWidth=0\nWindowHeight="
       "0\nBackup=none\nBackupSuffix=~\n"},
      {"out-of-range values are saved as the items shown",
       std::string("LanguageID=5\nProcessMethod=9\nRemoveMethod=7\n"),
       [](PreferencesDialog* d) { clickNamed(d, "okButton"); },
       "[Preferences]\nLanguageID=0\nProcessMethod=0\nRemoveMethod=0\n"
       "RebuildFolderStructure=1\nSaveTotheSameDir=1\nUserDefinedTargetPath=\n"
       "KeepOriginalLineBreaks=0\nSealing=none\nProtectStyles=all\nWindowWidth=0\nWindowHeight="
       "0\nBackup=none\nBackupSuffix=~\n"},
      {"Reset then OK writes the defaults", kEveryKey,
       [](PreferencesDialog* d) {
         // The stored values all differ from the defaults, so each of these lines in the file has
         // to change, the folder back to blank.
         answerReset(d, QMessageBox::Yes);
         clickNamed(d, "okButton");
       },
       "[Preferences]\nLanguageID=0\nProcessMethod=0\nRebuildFolderStructure=1\n"
       "SaveTotheSameDir=1\nRemoveMethod=0\nUserDefinedTargetPath=\n"
       "KeepOriginalLineBreaks=0\nSealing=none\nProtectStyles=all\nWindowWidth=0\nWindowHeight="
       "0\nBackup=none\nBackupSuffix=~\n"},
      {"Enter in the folder edit presses OK", std::string("SaveTotheSameDir=0\n"),
       [](PreferencesDialog* d) {
         typeFolder(d, QStringLiteral("/x"));
         QTest::keyClick(find<BrowseEdit>(d, QStringLiteral("targetFolderEdit")), Qt::Key_Return);
       },
       "[Preferences]\nSaveTotheSameDir=0\nLanguageID=0\nProcessMethod=0\n"
       "RebuildFolderStructure=1\nRemoveMethod=0\nUserDefinedTargetPath=/x\n"
       "KeepOriginalLineBreaks=0\nSealing=none\nProtectStyles=all\nWindowWidth=0\nWindowHeight="
       "0\nBackup=none\nBackupSuffix=~\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(iniPath());
    if (c.keys) storeKeys(*c.keys);
    EXPECT_TRUE(runDialog(c.edit)) << c.name;
    EXPECT_EQ(readFile(iniPath()), c.expectedFile) << c.name;
  }
  // Reads the file left by the last case, which typed /x, so that case has to stay last in the
  // table.
  Preferences reread;
  reread.load();
  EXPECT_EQ(reread.values.targetFolder, "/x");
}

TEST_F(PreferencesDialogTest, CancelEscapeAndClosingSaveNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> keys;
    bool resetFirst;
    std::function<void(PreferencesDialog*)> leave;
  };
  const Case cases[] = {
      {"Cancel button", kEveryKey, false,
       [](PreferencesDialog* d) { clickNamed(d, "cancelButton"); }},
      {"Esc after a Reset", kEveryKey, true,
       [](PreferencesDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
      {"closing the window", kEveryKey, false, [](PreferencesDialog* d) { d->close(); }},
      {"Cancel with no settings file", std::nullopt, true,
       [](PreferencesDialog* d) { clickNamed(d, "cancelButton"); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(iniPath());
    if (c.keys) storeKeys(*c.keys);
    // Taken before the dialog opens, to compare the file byte for byte afterwards.
    const std::string before = readFile(iniPath());
    const bool accepted = runDialog([&c](PreferencesDialog* d) {
      // Language 1 is neither the stored 2 nor the default 0, so there is always an edit that a
      // wrong save would write out.
      clickIn(d, item(d, "language", 1));
      clickNamed(d, "keepLineBreaksChoice");
      if (c.resetFirst) answerReset(d, QMessageBox::Yes);
      c.leave(d);
    });
    EXPECT_FALSE(accepted) << c.name;
    // Leaving must neither create a file where there was none nor remove the one that was there.
    EXPECT_EQ(iniExists(), c.keys.has_value()) << c.name;
    EXPECT_EQ(readFile(iniPath()), before) << c.name;
  }
}

TEST_F(PreferencesDialogTest, AFailedSaveRaisesAfterTheDialogIsGone) {
  // A folder where the file should be cannot be replaced, even by root.
  std::filesystem::create_directories(iniPath());
  try {
    // The error is expected to pass through editPreferences and runDialog, so there is no result
    // to look at; reaching the next line means that none was raised.
    runDialog([](PreferencesDialog* d) { clickNamed(d, "okButton"); });
    ADD_FAILURE() << "no error raised";
  } catch (const IniWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + iniPath());
  }
  // The dialog has to be destroyed while the error unwinds, so that a caller who reports it does
  // so with no dialog left on screen.
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<PreferencesDialog*>(window), nullptr);
}

TEST_F(PreferencesDialogTest, OpensCentredOverTheMainWindow) {
  QMainWindow mainWindow;
  mainWindow.setGeometry(120, 80, 800, 600);
  mainWindow.show();
  QPoint dialogCentre;
  // The position is taken while the dialog is open, because it is gone once runDialog returns.
  runDialog(
      [&dialogCentre](PreferencesDialog* d) {
        dialogCentre = d->frameGeometry().center();
        clickNamed(d, "cancelButton");
      },
      &mainWindow);
  // Both are top-level windows, so both centres are in screen coordinates and can be subtracted
  // directly.
  const QPoint offset = dialogCentre - mainWindow.frameGeometry().center();
  // Frame and client centres round apart by a pixel or two.
  EXPECT_LE(std::abs(offset.x()), 3) << offset.x();
  EXPECT_LE(std::abs(offset.y()), 3) << offset.y();
}

TEST_F(PreferencesDialogTest, TextsComeFromTheCurrentLanguageAndNoneIsCutOff) {
  // When this variable names a folder, a picture of each page in each language is saved there for
  // looking at; when it is unset, the string is empty and that step is skipped.
  const QString grabDir = qEnvironmentVariable("QUILLMERE_GRAB_DIR");
  for (Language language :
       {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese}) {
    // Set before the dialog is built, so that its captions and the sizes worked out from them
    // belong to this language.
    setLanguage(language);
    PreferencesDialog dialog;
    dialog.show();
    const std::string tag = "language " + std::to_string(static_cast<int>(language));
    EXPECT_EQ(dialog.windowTitle(), uiText(Text::PreferencesTitle)) << tag;
    EXPECT_EQ(find<QPushButton>(&dialog, QStringLiteral("okButton"))->text(),
              uiText(Text::OkButton))
        << tag;
    EXPECT_EQ(item(&dialog, "language", 2)->text(), uiText(Text::SimplifiedChineseLanguage)) << tag;
    EXPECT_EQ(item(&dialog, "removeOption", 1)->text(), uiText(Text::RemoveIFramesOption)) << tag;
    auto* lineBreaks = find<QLabel>(&dialog, QStringLiteral("lineBreaksLabel"));
    EXPECT_EQ(lineBreaks->text(), uiText(Text::LineBreaksLabel)) << tag;
    EXPECT_EQ(find<QRadioButton>(&dialog, QStringLiteral("keepLineBreaksChoice"))->text(),
              uiText(Text::KeepLineBreaksChoice))
        << tag;
    // Equal limits mean a fixed size: the user cannot widen the dialog to uncover a cut caption,
    // so everything has to fit as it opens.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << tag;
    EXPECT_GE(dialog.width(), 316) << tag;
    EXPECT_GE(dialog.height(), 216) << tag;
    auto* pages = find<QTabWidget>(&dialog, QStringLiteral("pages"));
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      // Lets the layout of the newly opened page settle before anything on it is measured.
      QApplication::processEvents();
      // Every page caption in full, whichever page is open: no scrolled tabs.
      QTabBar* tabs = pages->tabBar();
      for (int tab = 0; tab < tabs->count(); ++tab) {
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab)))
            << tag << " page " << page << " tab " << tab;
        // Strictly wider than the bare text, so the caption has some room around it.
        EXPECT_GT(tabs->tabRect(tab).width(),
                  tabs->fontMetrics().horizontalAdvance(pages->tabText(tab)))
            << tag << " tab " << tab;
      }
      for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // Buttons on the other pages are hidden now and get their turn when the loop opens their
        // page. Those without text have no caption to cut off.
        if (!button->isVisible() || button->text().isEmpty()) continue;
        // The browse button is square by design; its "..." must still fit.
        const int needed = qobject_cast<QToolButton*>(button)
                               ? button->fontMetrics().horizontalAdvance(button->text()) + 4
                               : button->sizeHint().width();
        EXPECT_GE(button->width(), needed) << tag << " " << button->objectName().toStdString();
      }
      // The label is on one page only; elsewhere it is hidden and its size says nothing.
      if (lineBreaks->isVisible()) {
        EXPECT_GE(lineBreaks->width(), lineBreaks->sizeHint().width()) << tag;
      }
      for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (!group->isVisible()) continue;
        // The minimum size hint of a group box takes its title into account, so this catches a
        // title that is cut off as well as cramped contents.
        EXPECT_GE(group->width(), group->minimumSizeHint().width())
            << tag << " " << group->objectName().toStdString();
      }
      if (!grabDir.isEmpty())
        dialog.grab().save(QStringLiteral("%1/preferences-%2-page%3.png")
                               .arg(grabDir)
                               .arg(static_cast<int>(language))
                               .arg(page));
    }
  }
}

// The four remove options make the tallest page; the line-break row under
// the destination must not make the dialog taller than they do.
TEST_F(PreferencesDialogTest, TheDestinationPageIsNoTallerThanTheRemoveOptions) {
  for (Language language :
       {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese}) {
    setLanguage(language);
    PreferencesDialog dialog;
    dialog.show();
    // Compares the heights that the pages ask for, not their actual ones, which would come out
    // alike because a tab widget gives all its pages the same room. The hints can be read without
    // opening either page.
    const int destination =
        find<QWidget>(&dialog, QStringLiteral("destinationPage"))->minimumSizeHint().height();
    const int removeOptions =
        find<QWidget>(&dialog, QStringLiteral("removeOptionPage"))->minimumSizeHint().height();
    EXPECT_LE(destination, removeOptions) << static_cast<int>(language);
  }
}

}  // namespace
}  // namespace quillmere
