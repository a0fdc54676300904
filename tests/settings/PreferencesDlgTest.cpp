/*
 * Drives the preferences dialog through its real widgets, with mouse clicks and key presses, and
 * checks both what it shows and what ends up in the settings file. A test first writes the ini
 * text it wants, then either builds a dialog on the stack and reads it, or goes through RunDialog,
 * which opens it modally and returns its result. Read gathers the widgets' state into one Shown
 * value, which is compared with an expected one. The settings file is the state these steps share,
 * so it has to be in place before a dialog is built. Handlers for modal windows have to be
 * registered before the call that opens the window, because that call comes back only once the
 * window is closed.
 */
#include "../support/ModalDriver.h"
#include "TempSettingsHome.h"
#include "controls/ButtonEdit.h"
#include "settings/PreferencesMgr.h"
#include "settings/ProfileIni.h"
#include "settings/frmPreferencesDlg.h"
#include "settings/lmMsgbox.h"
#include "settings/uRCLanguage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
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

using testing::WhenModalShows;

// What the dialog shows, compared as a whole so a failure names every field.
struct Shown {
  // These initial values are themselves the expected state with no settings file, so a changed
  // default in the dialog has to be changed here too. Tests copy them and alter single fields.
  int page = 0;
  int processMethod = 0;
  int removeMethod = 0;
  int language = 0;
  bool sameFolder = true;
  bool ownFolder = false;
  bool rebuild = true;
  QString folder;
  // Off together with sameFolder being on: the folder edit, its button and the rebuild box serve
  // only the user's own folder.
  bool folderControlsEnabled = false;
  bool okEnabled = true;
  bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Shown. Without it a failed comparison would print raw bytes.
void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{page " << s.page << ", process " << s.processMethod << ", remove " << s.removeMethod
      << ", language " << s.language << ", same " << s.sameFolder << ", own " << s.ownFolder
      << ", rebuild " << s.rebuild << ", folder \"" << s.folder.toStdString()
      << "\", folder controls " << s.folderControlsEnabled << ", ok " << s.okEnabled << "}";
}

// The defaults as the dialog shows them.
const Shown kDefaults{};

// Each of the six values differs from its default, so a setting that is not loaded, or not reset,
// shows up in a comparison.
const std::string kAllSix =
    "LanguageID=2\nProcessMethod=1\nRebuildFolderStructure=0\nSaveTotheSameDir=0\n"
    "RemoveMethod=3\nUserDefinedTargetPath=/data/out\n";
// Filled by position, in the field order of Shown and not in that of the file: page 0, then
// ProcessMethod=1, RemoveMethod=3, LanguageID=2. SaveTotheSameDir=0 gives the pair false, true,
// and turns the folder controls on. OK is on because the folder is not blank.
const Shown kAllSixShown{0, 1, 3, 2, false, true, false, QStringLiteral("/data/out"), true, true};

// Looks through all descendants, so widgets on pages that are not open are found as well. A
// missing one is recorded as a non-fatal failure, since GoogleTest's fatal assertions work only in
// functions that return void.
template <typename T>
T* Find(QWidget* dialog, const QString& name) {
  auto* widget = dialog->findChild<T*>(name);
  if (!widget) ADD_FAILURE() << "no widget " << name.toStdString();
  return widget;
}

// The buttons of a group are told apart by a numbered object name: "RdgDefLanguage" with index 2
// looks for "RdgDefLanguageItem2".
QRadioButton* Item(QWidget* dialog, const char* group, int index) {
  return Find<QRadioButton>(dialog,
                            QLatin1String(group) + QStringLiteral("Item") + QString::number(index));
}

// The count has to match the number of buttons in the group: too high reports a missing widget,
// too low can overlook the checked one. With none checked the result is -1, which no expected
// state holds.
int CheckedItem(QWidget* dialog, const char* group, int count) {
  for (int i = 0; i < count; ++i)
    if (Item(dialog, group, i)->isChecked()) return i;
  return -1;
}

// Reads without switching pages or moving the focus, so the page it reports is the one the test's
// own steps left open.
Shown Read(QWidget* dialog) {
  auto* edit = Find<TlmButtonEdit>(dialog, QStringLiteral("lmButtonEditOut"));
  auto* rebuild = Find<QCheckBox>(dialog, QStringLiteral("ChkRebuildFolderStructure"));
  Shown s;
  s.page = Find<QTabWidget>(dialog, QStringLiteral("PageControl1"))->currentIndex();
  s.processMethod = CheckedItem(dialog, "RdgDefProcessMethod", 2);
  s.removeMethod = CheckedItem(dialog, "RGremoveMethod", 4);
  s.language = CheckedItem(dialog, "RdgDefLanguage", 4);
  // Both radio buttons are read, instead of deriving one from the other, so that neither or both
  // being checked shows as a wrong state.
  s.sameFolder = Find<QRadioButton>(dialog, QStringLiteral("RadioSaveToSameDir"))->isChecked();
  s.ownFolder =
      Find<QRadioButton>(dialog, QStringLiteral("RadioSaveToUserDefinedDir"))->isChecked();
  s.rebuild = rebuild->isChecked();
  s.folder = edit->text();
  // The three go together; a mismatch shows as a state no case expects.
  s.folderControlsEnabled =
      edit->isEnabled() && rebuild->isEnabled() && edit->Button()->isEnabled();
  // The combined flag is false both when all three are off and when only one is, so a partial
  // state could pass for the "off" a case expects. This check catches it.
  if (edit->isEnabled() != rebuild->isEnabled() || edit->isEnabled() != edit->Button()->isEnabled())
    ADD_FAILURE() << "folder controls enabled apart";
  s.okEnabled = Find<QPushButton>(dialog, QStringLiteral("OKBtn"))->isEnabled();
  return s;
}

// Clicks a control as the user would, on the page that holds it.
void Click(QWidget* dialog, QAbstractButton* button) {
  auto* pages = Find<QTabWidget>(dialog, QStringLiteral("PageControl1"));
  // The page has to be open before the click, since a widget on a hidden page is not where the
  // mouse can reach it. A button that lies on no page leaves the current page as it is.
  for (int i = 0; i < pages->count(); ++i)
    if (pages->widget(i)->isAncestorOf(button)) pages->setCurrentIndex(i);
  // Near the left end, where a radio or check box takes clicks whatever its width.
  QTest::mouseClick(button, Qt::LeftButton, {},
                    QPoint(qMin(10, button->width() / 2), button->height() / 2));
}

// Looked up by the common base class, so the same call serves push buttons, radio buttons and
// check boxes.
void ClickNamed(QWidget* dialog, const char* name) {
  Click(dialog, Find<QAbstractButton>(dialog, QLatin1String(name)));
}

// Appends to what the edit already holds, then presses Backspace the given number of times. Typing
// "ab" with erase 2 therefore ends with the text it started from, after passing through a
// non-blank state.
void TypeFolder(QWidget* dialog, const QString& text, int erase = 0) {
  auto* edit = Find<TlmButtonEdit>(dialog, QStringLiteral("lmButtonEditOut"));
  Find<QTabWidget>(dialog, QStringLiteral("PageControl1"))->setCurrentIndex(1);
  edit->setFocus();
  // Moves the cursor to the end and drops any selection; with text selected, the first key typed
  // would replace it.
  edit->end(false);
  QTest::keyClicks(edit, text);
  for (int i = 0; i < erase; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
}

// Presses Yes or No in the Reset question and returns what it asked.
std::shared_ptr<QString> AnswerReset(QWidget* dialog, QMessageBox::StandardButton answer) {
  // Shared with the handler, so the string lives as long as either side holds it. It stays empty
  // if the question never appears, and the caller's comparison with the expected text then fails.
  auto asked = std::make_shared<QString>();
  WhenModalShows<QMessageBox>([asked, answer](QMessageBox* box) {
    *asked = box->text();
    // Yes and No have to be the only buttons. That also makes sure the button for the given answer
    // exists before it is clicked.
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QTest::mouseClick(box->button(answer), Qt::LeftButton);
  });
  // Comes after the handler is registered: the question opens inside this click and has to be
  // answered before the click can return.
  ClickNamed(dialog, "btnReset");
  return asked;
}

// Gives each test an English interface and helpers for the settings file. Tests that need another
// language set it themselves.
class PreferencesDlgTest : public testing::TempSettingsHome {
 protected:
  void SetUp() override {
    TempSettingsHome::SetUp();
    SetLanguage(LanguageEnglish);
  }
  // The base class goes last, so the check for leftover modal handlers and the text reset run
  // while the settings home is still set up.
  void TearDown() override {
    testing::ExpectNoPendingModals();
    ResetTextOffset();
    TempSettingsHome::TearDown();
  }

  // Asks a new manager for the path instead of spelling it out, so the tests look at the same file
  // as the dialog does.
  static std::string IniPath() { return TPreferencesMgr().IniFileName; }
  // The section header is added here; callers pass only key lines, each ended by a line feed.
  static void StoreKeys(const std::string& keys) { WriteAll(IniPath(), "[Preferences]\n" + keys); }
  static bool IniExists() { return std::filesystem::exists(IniPath()); }

  // Opens the dialog as the main window does; act works on it and ends it.
  static int RunDialog(const std::function<void(TPreferencesDlg*)>& act) {
    // Registered first because ShowPreferencesDialog blocks until the dialog ends. The handler
    // runs while it is open, and whatever act does there decides the result returned below.
    WhenModalShows<TPreferencesDlg>([act](TPreferencesDlg* dialog) {
      act(dialog);
      // An act that forgets to end the dialog would leave the blocking call waiting forever. The
      // dialog is cancelled here so that the test fails with a message instead of hanging.
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog was left open";
        dialog->done(IdCancel);
      }
    });
    return ShowPreferencesDialog();
  }
};

TEST_F(PreferencesDlgTest, OpensOnTheSourcePageWithTheStoredValues) {
  struct Case {
    const char* name;
    std::optional<std::string> keys;
    Shown expected;
  };
  // Item 0 in all three groups looks just like the defaults. The stored RebuildFolderStructure=0
  // is what proves that the file was read and the other values were turned into item 0.
  Shown outOfRange = kDefaults;
  outOfRange.rebuild = false;
  const Case cases[] = {
      {"no settings file: the defaults", std::nullopt, kDefaults},
      {"all six keys", kAllSix, kAllSixShown},
      {"out-of-range values show item 0",
       "LanguageID=5\nProcessMethod=2\nRemoveMethod=7\nRebuildFolderStructure=0\n", outOfRange},
      {"negative values show item 0",
       "LanguageID=-1\nProcessMethod=-1\nRemoveMethod=-1\nRebuildFolderStructure=0\n", outOfRange},
  };
  for (const Case& c : cases) {
    // Clears what the case before left behind, so that a case without keys really runs with no
    // settings file.
    std::filesystem::remove(IniPath());
    if (c.keys) StoreKeys(*c.keys);
    TPreferencesDlg dialog;
    dialog.show();
    EXPECT_EQ(Read(&dialog), c.expected) << c.name;
  }
}

TEST_F(PreferencesDlgTest, FolderControlsAndOkFollowTheDestinationChoiceAndTheTypedFolder) {
  struct Case {
    const char* name;
    std::string keys;
    const char* click;  // a destination choice, or nullptr
    QString type;
    // Backspaces pressed after typing; without text to type, the typing step is skipped and this
    // has no effect.
    int erase;
    bool folderControlsEnabled;
    bool okEnabled;
  };
  // Both store an empty path, so the difference in the OK button comes from the destination choice
  // alone.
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
       "RadioSaveToUserDefinedDir",
       {},
       0,
       true,
       false},
      {"a typed folder enables OK at once", same, "RadioSaveToUserDefinedDir",
       QStringLiteral("/data/out"), 0, true, true},
      {"blanks only keep OK off", same, "RadioSaveToUserDefinedDir", QStringLiteral("  \t "), 0,
       true, false},
      {"erasing the typed folder disables OK again", ownBlank, nullptr, QStringLiteral("ab"), 2,
       true, false},
      {"back to the same folder enables OK whatever the edit holds",
       ownBlank,
       "RadioSaveToSameDir",
       {},
       0,
       false,
       true},
  };
  for (const Case& c : cases) {
    StoreKeys(c.keys);
    TPreferencesDlg dialog;
    dialog.show();
    // The choice comes before the typing because the edit is disabled while the same folder is
    // chosen, and a disabled edit takes no keys.
    if (c.click) ClickNamed(&dialog, c.click);
    if (!c.type.isEmpty()) TypeFolder(&dialog, c.type, c.erase);
    // Only the two flags are compared: the open page and the folder text depend on the steps a
    // case takes.
    const Shown shown = Read(&dialog);
    EXPECT_EQ(shown.folderControlsEnabled, c.folderControlsEnabled) << c.name;
    EXPECT_EQ(shown.okEnabled, c.okEnabled) << c.name;
  }
}

TEST_F(PreferencesDlgTest, BrowseButtonFillsTheFolderOrLeavesItOnCancel) {
  // Lies inside the test's own root and is created first, because the picker can only select a
  // folder that exists.
  const QString picked = QDir(Root.path()).filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(picked));
  struct Case {
    const char* name;
    bool choose;
    // The edit shows the path with the platform's separators, so the expected text is converted in
    // the same way.
    QString expectedFolder;
    bool okEnabled;
  };
  const Case cases[] = {
      {"a picked folder fills the edit and enables OK", true, QDir::toNativeSeparators(picked),
       true},
      {"cancel leaves the edit empty and OK off", false, QString(), false},
  };
  for (const Case& c : cases) {
    StoreKeys("SaveTotheSameDir=0\nUserDefinedTargetPath=\n");
    TPreferencesDlg dialog;
    dialog.show();
    // Set inside the picker's handler and checked after it. Starting as false, it also fails the
    // case if the picker never opens.
    bool newFolderOffered = false;
    // Capturing by reference works because the picker opens and closes within the click further
    // down, while these locals are still alive.
    WhenModalShows<QFileDialog>([&c, &picked, &newFolderOffered](QFileDialog* picker) {
      // The object names used here and below belong to Qt's own widget-based file dialog. A native
      // platform picker has no such children, and the lookups would give null.
      auto* newFolder = picker->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
      newFolderOffered = newFolder && newFolder->isVisible();
      auto* box = picker->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      // A fatal assertion inside a lambda leaves only the lambda, not the test around it.
      ASSERT_NE(box, nullptr);
      if (!c.choose) {
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return;
      }
      // Opens the parent and selects the last part of the path: for <root>/out that is the folder
      // <root> and the name "out". The result is then the folder itself, not something inside it.
      picker->setDirectory(QFileInfo(picked).path());
      picker->selectFile(QFileInfo(picked).fileName());
      QTest::mouseClick(box->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    // The browse button is reached through the edit and clicked directly, without the helper that
    // opens the right page, so the page is opened here.
    Find<QTabWidget>(&dialog, QStringLiteral("PageControl1"))->setCurrentIndex(1);
    QTest::mouseClick(Find<TlmButtonEdit>(&dialog, QStringLiteral("lmButtonEditOut"))->Button(),
                      Qt::LeftButton);
    const Shown shown = Read(&dialog);
    EXPECT_TRUE(newFolderOffered) << c.name;
    EXPECT_EQ(shown.folder, c.expectedFolder) << c.name;
    EXPECT_EQ(shown.okEnabled, c.okEnabled) << c.name;
  }
}

TEST_F(PreferencesDlgTest, EnterOnADisabledOkKeepsTheDialogOpen) {
  StoreKeys("SaveTotheSameDir=0\nUserDefinedTargetPath=\n");
  const std::string before = ReadAll(IniPath());
  const int result = RunDialog([](TPreferencesDlg* dialog) {
    // A single blank leaves the folder blank and OK off, so the Return below has nothing to press.
    // With a real folder name the same key saves and closes, as the test of saving shows.
    TypeFolder(dialog, QStringLiteral(" "));
    QTest::keyClick(Find<TlmButtonEdit>(dialog, QStringLiteral("lmButtonEditOut")), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // Ends the dialog through its own key handling, which is where the cancel result checked below
    // comes from.
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(result, IdCancel);
  EXPECT_EQ(ReadAll(IniPath()), before);
}

TEST_F(PreferencesDlgTest, ResetAsksAndShowsTheDefaultsWithoutSaving) {
  struct Case {
    const char* name;
    QMessageBox::StandardButton answer;
    Shown expected;
  };
  // Both cases start from six values that all differ from the defaults, so Yes has to change every
  // setting shown and No has to leave each one alone.
  const Case cases[] = {
      {"Yes shows the defaults", QMessageBox::Yes, kDefaults},
      {"No keeps what was shown", QMessageBox::No, kAllSixShown},
  };
  for (const Case& c : cases) {
    StoreKeys(kAllSix);
    const std::string before = ReadAll(IniPath());
    const int result = RunDialog([&c](TPreferencesDlg* dialog) {
      const auto asked = AnswerReset(dialog, c.answer);
      // Compared with the text table's entry for the current language, so a reworded question
      // needs no change here.
      EXPECT_EQ(*asked, LoadText(56)) << c.name;
      EXPECT_EQ(Read(dialog), c.expected) << c.name;
      // Leaving by Cancel keeps the two effects apart: after a Yes the dialog shows the defaults,
      // yet the file still has to hold its old text.
      ClickNamed(dialog, "CancelBtn");
    });
    EXPECT_EQ(result, IdCancel) << c.name;
    EXPECT_EQ(ReadAll(IniPath()), before) << c.name;
  }
}

TEST_F(PreferencesDlgTest, OkSavesWhatTheDialogShows) {
  struct Case {
    const char* name;
    std::optional<std::string> keys;
    // Has to end the dialog itself, with OK; otherwise RunDialog cancels it and the result no
    // longer matches.
    std::function<void(TPreferencesDlg*)> edit;
    std::string expectedFile;
  };
  // The expected texts also fix the order of keys. Those already in the file keep their place, and
  // missing ones follow in first-save order: a file with only SaveTotheSameDir keeps it on top,
  // followed by LanguageID, ProcessMethod, RebuildFolderStructure, RemoveMethod and
  // UserDefinedTargetPath.
  const Case cases[] = {
      {"first save writes the six keys in order, the folder with its blanks", std::nullopt,
       [](TPreferencesDlg* d) {
         Click(d, Item(d, "RdgDefProcessMethod", 1));
         // Has to come before the typing and the rebuild box, both of which are disabled until
         // this folder is chosen.
         ClickNamed(d, "RadioSaveToUserDefinedDir");
         // The blanks at both ends are part of the value. The file holds it in quotes, which keep
         // them when it is read back.
         TypeFolder(d, QStringLiteral("  /data/my out  "));
         ClickNamed(d, "ChkRebuildFolderStructure");
         Click(d, Item(d, "RGremoveMethod", 2));
         Click(d, Item(d, "RdgDefLanguage", 3));
         ClickNamed(d, "OKBtn");
       },
       "[Preferences]\nLanguageID=3\nProcessMethod=1\nRebuildFolderStructure=0\n"
       "SaveTotheSameDir=0\nRemoveMethod=2\nUserDefinedTargetPath=\"  /data/my out  \"\n"},
      {"out-of-range values are saved as the items shown",
       std::string("LanguageID=5\nProcessMethod=9\nRemoveMethod=7\n"),
       [](TPreferencesDlg* d) { ClickNamed(d, "OKBtn"); },
       "[Preferences]\nLanguageID=0\nProcessMethod=0\nRemoveMethod=0\n"
       "RebuildFolderStructure=1\nSaveTotheSameDir=1\nUserDefinedTargetPath=\n"},
      {"Reset then OK writes the defaults", kAllSix,
       [](TPreferencesDlg* d) {
         // Reset changes only what is shown; the OK after it is what writes the defaults over the
         // six stored values.
         AnswerReset(d, QMessageBox::Yes);
         ClickNamed(d, "OKBtn");
       },
       "[Preferences]\nLanguageID=0\nProcessMethod=0\nRebuildFolderStructure=1\n"
       "SaveTotheSameDir=1\nRemoveMethod=0\nUserDefinedTargetPath=\n"},
      {"Enter in the folder edit presses OK", std::string("SaveTotheSameDir=0\n"),
       [](TPreferencesDlg* d) {
         // The typed name turns OK on, which the Return below needs in order to press it.
         TypeFolder(d, QStringLiteral("/x"));
         QTest::keyClick(Find<TlmButtonEdit>(d, QStringLiteral("lmButtonEditOut")), Qt::Key_Return);
       },
       "[Preferences]\nSaveTotheSameDir=0\nLanguageID=0\nProcessMethod=0\n"
       "RebuildFolderStructure=1\nRemoveMethod=0\nUserDefinedTargetPath=/x\n"},
  };
  for (const Case& c : cases) {
    // Without this, keys left by the case before would keep their places and change the expected
    // order.
    std::filesystem::remove(IniPath());
    if (c.keys) StoreKeys(*c.keys);
    EXPECT_EQ(RunDialog(c.edit), IdOk) << c.name;
    EXPECT_EQ(ReadAll(IniPath()), c.expectedFile) << c.name;
  }
  // Reads the file the last case left, whose folder is "/x". Adding a case after it, or reordering
  // them, changes what is expected here.
  TPreferencesMgr reread;
  reread.Load();
  EXPECT_EQ(reread.UserDefinedTargetPath, "/x");
}

TEST_F(PreferencesDlgTest, CancelEscapeAndClosingSaveNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> keys;
    bool resetFirst;
    std::function<void(TPreferencesDlg*)> leave;
  };
  const Case cases[] = {
      {"Cancel button", kAllSix, false, [](TPreferencesDlg* d) { ClickNamed(d, "CancelBtn"); }},
      {"Esc after a Reset", kAllSix, true,
       [](TPreferencesDlg* d) { QTest::keyClick(d, Qt::Key_Escape); }},
      {"closing the window", kAllSix, false, [](TPreferencesDlg* d) { d->close(); }},
      {"Cancel with no settings file", std::nullopt, true,
       [](TPreferencesDlg* d) { ClickNamed(d, "CancelBtn"); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(IniPath());
    if (c.keys) StoreKeys(*c.keys);
    // Taken after the file is set up and before the dialog opens, so any rewrite, even of the same
    // keys in another order, shows as a difference.
    const std::string before = ReadAll(IniPath());
    const int result = RunDialog([&c](TPreferencesDlg* d) {
      // Makes an unsaved change first, language 1 against a stored 2 or the default 0. Without it,
      // a dialog that saved on leaving could write the same values and go unnoticed.
      Click(d, Item(d, "RdgDefLanguage", 1));
      if (c.resetFirst) AnswerReset(d, QMessageBox::Yes);
      c.leave(d);
    });
    EXPECT_EQ(result, IdCancel) << c.name;
    // Checked apart from the contents, so that an empty file created on cancelling is noticed too.
    EXPECT_EQ(IniExists(), c.keys.has_value()) << c.name;
    EXPECT_EQ(ReadAll(IniPath()), before) << c.name;
  }
}

TEST_F(PreferencesDlgTest, AFailedSaveRaisesAfterTheDialogIsGone) {
  // A folder where the file should be cannot be replaced, even by root.
  std::filesystem::create_directories(IniPath());
  // The error has to come out of ShowPreferencesDialog to be caught here, after the modal loop has
  // ended; Qt does not support exceptions passing through its event loop.
  try {
    RunDialog([](TPreferencesDlg* d) { ClickNamed(d, "OKBtn"); });
    // Non-fatal on purpose: the check below for a leftover dialog still runs.
    ADD_FAILURE() << "no error raised";
  } catch (const IniWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + IniPath());
  }
  // A dialog that is still alive, even hidden, would be in this list. The cast gives null for
  // windows of other types.
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<TPreferencesDlg*>(window), nullptr);
}

TEST_F(PreferencesDlgTest, OpensCentredOverTheMainWindow) {
  // ShowPreferencesDialog is given no parent, so the main window has to be visible beforehand to
  // be found. Its client area is centred at (519, 379).
  QMainWindow mainWindow;
  mainWindow.setGeometry(120, 80, 800, 600);
  mainWindow.show();
  QPoint dialogCentre;
  RunDialog([&dialogCentre](TPreferencesDlg* d) {
    // Measured while the dialog is open, since it is gone once RunDialog returns.
    dialogCentre = d->frameGeometry().center();
    ClickNamed(d, "CancelBtn");
  });
  const QPoint offset = dialogCentre - mainWindow.frameGeometry().center();
  // Frame and client centres round apart by a pixel or two.
  EXPECT_LE(std::abs(offset.x()), 3) << offset.x();
  EXPECT_LE(std::abs(offset.y()), 3) << offset.y();
}

TEST_F(PreferencesDlgTest, TextsComeFromTheCurrentLanguageAndNoneIsCutOff) {
  // When this variable names a folder, a picture of each page in each language is saved there for
  // looking at. When it is unset, the string is empty and nothing is written.
  const QString grabDir = qEnvironmentVariable("QUILLMERE_GRAB_DIR");
  for (std::uint8_t language : {LanguageEnglish, LanguageChineseSimp, LanguageChineseTrad}) {
    // Comes before the dialog is built, so that its captions are taken from this language.
    SetLanguage(language);
    TPreferencesDlg dialog;
    dialog.show();
    const std::string tag = "language " + std::to_string(language);
    // LoadText follows the current language as well, so the same number gives the right expected
    // text on each round.
    EXPECT_EQ(dialog.windowTitle(), LoadText(48)) << tag;
    EXPECT_EQ(Find<QPushButton>(&dialog, QStringLiteral("OKBtn"))->text(), LoadText(46)) << tag;
    EXPECT_EQ(Item(&dialog, "RdgDefLanguage", 2)->text(), LoadText(34)) << tag;
    EXPECT_EQ(Item(&dialog, "RGremoveMethod", 1)->text(), LoadText(63)) << tag;
    // Equal limits mean a dialog of fixed size: the user cannot widen it to read a text that is
    // cut off, so everything has to fit from the start.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << tag;
    EXPECT_GE(dialog.width(), 316) << tag;
    EXPECT_GE(dialog.height(), 216) << tag;
    auto* pages = Find<QTabWidget>(&dialog, QStringLiteral("PageControl1"));
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      // Lets the layout work queued by the page change finish; measuring earlier could see old
      // sizes.
      QApplication::processEvents();
      // Every page caption in full, whichever page is open: no scrolled tabs.
      QTabBar* tabs = pages->tabBar();
      for (int tab = 0; tab < tabs->count(); ++tab) {
        // A tab that is scrolled or squeezed out lies partly outside the bar's rectangle.
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab)))
            << tag << " page " << page << " tab " << tab;
        EXPECT_GT(tabs->tabRect(tab).width(),
                  tabs->fontMetrics().horizontalAdvance(pages->tabText(tab)))
            << tag << " tab " << tab;
      }
      for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // Buttons on the other pages are hidden now and get measured when their page is open.
        // Those without text have nothing to cut off.
        if (!button->isVisible() || button->text().isEmpty()) continue;
        // The browse button is square by design; its "..." must still fit.
        const int needed = qobject_cast<QToolButton*>(button)
                               ? button->fontMetrics().horizontalAdvance(button->text()) + 4
                               : button->sizeHint().width();
        // For ordinary buttons the size hint covers the text along with the style's margins and
        // the radio or check mark, so a narrower button would lose part of its caption.
        EXPECT_GE(button->width(), needed) << tag << " " << button->objectName().toStdString();
      }
      for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (!group->isVisible()) continue;
        // The minimum size hint of a group box takes its title into account, so this covers the
        // title as well as the contents.
        EXPECT_GE(group->width(), group->minimumSizeHint().width())
            << tag << " " << group->objectName().toStdString();
      }
      if (!grabDir.isEmpty())
        dialog.grab().save(
            QStringLiteral("%1/preferences-%2-page%3.png").arg(grabDir).arg(language).arg(page));
    }
  }
}

}  // namespace
}  // namespace quillmere
