/*
 * Checks the message boxes by showing real ones and pressing their buttons. Run registers a
 * handler, then calls the function that opens the box; the handler records what is on screen and
 * clicks a button, which closes the box and lets the call return its answer. Captions can come
 * from a language file, picked by a stored per-user name or else by the system language, so the
 * fixture points the program folder, the settings folder and LANG at known values. The interface
 * language is shared state and is reset after each test.
 */
#include "../support/ModalDriver.h"
#include "../support/TempQtSettings.h"
#include "TempSettingsHome.h"
#include "settings/lmDefaultLanguageMgr.h"
#include "settings/lmLangMisc.h"
#include "settings/lmMsgbox.h"
#include "settings/uRCLanguage.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <cstdlib>

namespace quillmere {
namespace {

using testing::WhenModalShows;

// What a box showed, and the button to press.
struct Seen {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // Stays empty if the box has no Yes button.
  QString yesText;
};

// Message boxes with the language files in a temporary program folder and
// the per-user value in a temporary config folder.
class MessageBoxTest : public testing::TempSettingsHome {
 protected:
  void SetUp() override {
    // Root and Config come from the base class, so its set-up runs before they are used here; the
    // tear-down goes the other way round.
    TempSettingsHome::SetUp();
    AppFolder = Root.filePath(QStringLiteral("app"));
    QDir().mkpath(AppFolder + QStringLiteral("/Languages"));
    SetAppFolderOverride(AppFolder);
    // setPath affects only QSettings objects created after it, so it has to come before anything
    // reads the per-user value.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(Config));
    // The old value is copied before LANG is overwritten. LC_ALL and LC_MESSAGES are cleared
    // because either would override LANG.
    if (const char* lang = std::getenv("LANG")) OldLang = lang;
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
  }
  void TearDown() override {
    testing::ExpectNoPendingModals();
    SetAppFolderOverride(QString());
    if (OldLang)
      ::setenv("LANG", OldLang->c_str(), 1);
    else
      ::unsetenv("LANG");
    // Comes after LANG is restored, so that a language set by a test does not carry over to the
    // next.
    ResetTextOffset();
    TempSettingsHome::TearDown();
  }

  // Shows a box and returns what it showed, pressing `press`.
  template <typename Show>
  Seen Run(Show show, QMessageBox::StandardButton press, int* answer = nullptr) {
    // Shared with the handler, so the record stays valid for as long as the handler holds its
    // copy.
    auto seen = std::make_shared<Seen>();
    // Must be registered before show(), which does not return until the box is closed.
    WhenModalShows<QMessageBox>([seen, press](QMessageBox* box) {
      seen->caption = box->windowTitle();
      seen->text = box->text();
      seen->icon = box->icon();
      seen->buttons = box->standardButtons();
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) seen->yesText = yes->text();
      // `press` has to be one of the buttons on the box, since button() gives null for one that is
      // not there.
      QTest::mouseClick(box->button(press), Qt::LeftButton);
    });
    const int result = show();
    if (answer) *answer = result;
    return *seen;
  }

  // The name includes the extension. SetUp has already made the Languages folder.
  void WriteLanguageFile(const QString& name, const std::string& text) {
    WriteAll((AppFolder + QStringLiteral("/Languages/") + name).toStdString(), text);
  }

  QString AppFolder;
  std::optional<std::string> OldLang;
};

// The kind gives the caption and the default icon, the flags give the buttons. In the last row the
// flags carry an icon, which replaces that of the kind while the caption stays "Information"; with
// no button flag given, the box has a single OK.
TEST_F(MessageBoxTest, KindsGiveTheirIconCaptionButtonsAndAnswer) {
  struct Case {
    const char* name;
    MessageKind kind;
    std::uint32_t flags;
    QMessageBox::StandardButton press;
    const char* caption;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    int answer;
  };
  const Case cases[] = {
      {"information", MessageKind::Information, mb::Ok, QMessageBox::Ok, "Information",
       QMessageBox::Information, QMessageBox::Ok, IdOk},
      {"confirm, yes", MessageKind::Confirm, mb::YesNo, QMessageBox::Yes, "Confirm",
       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, IdYes},
      {"confirm, no", MessageKind::Confirm, mb::YesNo, QMessageBox::No, "Confirm",
       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, IdNo},
      {"confirm with cancel", MessageKind::Confirm, mb::YesNoCancel, QMessageBox::Cancel, "Confirm",
       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, IdCancel},
      {"warning", MessageKind::Warning, mb::OkCancel, QMessageBox::Cancel, "Warning",
       QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel, IdCancel},
      {"error", MessageKind::Error, mb::Ok, QMessageBox::Ok, "Error", QMessageBox::Critical,
       QMessageBox::Ok, IdOk},
      {"the caller's icon is kept", MessageKind::Information, mb::IconHand, QMessageBox::Ok,
       "Information", QMessageBox::Critical, QMessageBox::Ok, IdOk},
  };
  // Tags in the text are shown as they stand, not read as markup.
  const QString text = QStringLiteral("remove '<Script ' blocks?\nsecond line");
  for (const Case& c : cases) {
    int answer = 0;
    // `answer` receives what the call returned, so the row checks the way from the clicked button
    // back to the caller as well as the look of the box.
    const Seen seen = Run([&] { return ShowMessageBox(text, c.kind, c.flags); }, c.press, &answer);
    EXPECT_EQ(seen.caption, QLatin1String(c.caption)) << c.name;
    EXPECT_EQ(seen.icon, c.icon) << c.name;
    EXPECT_EQ(seen.buttons, c.buttons) << c.name;
    EXPECT_EQ(seen.text, text) << c.name;
    EXPECT_EQ(answer, c.answer) << c.name;
  }
}

TEST_F(MessageBoxTest, HelpersAnswerAsTheirCallersExpect) {
  int answer = 0;
  Run([] { return AskConfirmation(QStringLiteral("Stop now?"), false); }, QMessageBox::Yes,
      &answer);
  // Literal numbers are used here and not IdYes and IdNo, so renumbering those constants would not
  // slip through.
  EXPECT_EQ(answer, 6);
  Run([] { return AskConfirmation(QStringLiteral("Stop now?"), false); }, QMessageBox::No, &answer);
  EXPECT_EQ(answer, 7);
  // Run stores the result of show() in an int, so the lambda returns a dummy 0.
  const Seen error = Run(
      [] {
        ShowError(QStringLiteral("The source path is not existed."));
        return 0;
      },
      QMessageBox::Ok);
  EXPECT_EQ(error.caption, QStringLiteral("Error"));
  EXPECT_EQ(error.icon, QMessageBox::Critical);
  const Seen info = Run(
      [] {
        ShowInformation(QStringLiteral("Tips"));
        return 0;
      },
      QMessageBox::Ok);
  EXPECT_EQ(info.caption, QStringLiteral("Information"));
  EXPECT_EQ(info.icon, QMessageBox::Information);
}

TEST_F(MessageBoxTest, LanguageFileOfTheSystemLanguageGivesTheQuestionCaption) {
  // Both sections have a key 1, so a lookup that ignored sections would find "wrong" first.
  WriteLanguageFile(QStringLiteral("simplified chinese.lng"),
                    "[Other]\n1=wrong\n\n[MessageBox]\n1=确认\n");
  const Seen question =
      Run([] { return AskConfirmation(QStringLiteral("q"), false); }, QMessageBox::Yes);
  EXPECT_EQ(question.caption, QStringLiteral("确认"));
  const Seen error = Run(
      [] {
        ShowError(QStringLiteral("e"));
        return 0;
      },
      QMessageBox::Ok);
  // The file has no entry for the error caption, so the built-in English one is used.
  EXPECT_EQ(error.caption, QStringLiteral("Error"));
}

TEST_F(MessageBoxTest, PerUserValueNamesTheLanguageFileAndReadingCreatesNothing) {
  // Key 3 is the error caption. The two files give it different texts, so the caption tells which
  // file was read.
  WriteLanguageFile(QStringLiteral("simplified chinese.lng"), "[MessageBox]\n3=错误\n");
  WriteLanguageFile(QStringLiteral("klingon.lng"), "[MessageBox]\n3=QaghHommey\n");

  // Nothing stored: the system language's file, and no settings file made.
  EXPECT_EQ(GetDefaultLanguageName(QStringLiteral("/opt/x/tool.bin")),
            QStringLiteral("simplified chinese"));
  // Checked before anything is stored, as the block below writes to this folder itself.
  EXPECT_FALSE(QDir(QString::fromStdString(Config) + QStringLiteral("/LumaretSoft")).exists());

  {
    // The value is stored under the base name of the running test program, which is where the
    // message box looks it up. The block ends before the box is shown because the destructor of
    // QSettings writes pending changes to disk.
    QSettings registry(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("LumaretSoft"),
                       QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    registry.setValue(QStringLiteral("Default/languagedefault"), QStringLiteral("klingon"));
  }
  const Seen error = Run(
      [] {
        ShowError(QStringLiteral("e"));
        return 0;
      },
      QMessageBox::Ok);
  // The stored name wins over the system language, whose file is also there.
  EXPECT_EQ(error.caption, QStringLiteral("QaghHommey"));
  // Another program's name finds no stored value.
  EXPECT_EQ(GetDefaultLanguageName(QStringLiteral("/opt/x/other.exe")),
            QStringLiteral("simplified chinese"));
}

// SetLanguage acts on the next box without a restart. Both boxes are closed with No, and the text
// of the Yes button is recorded before the click.
TEST_F(MessageBoxTest, StandardButtonsFollowTheInterfaceLanguage) {
  SetLanguage(LanguageChineseSimp);
  const Seen chinese =
      Run([] { return AskConfirmation(QStringLiteral("q"), false); }, QMessageBox::No);
  SetLanguage(LanguageEnglish);
  const Seen english =
      Run([] { return AskConfirmation(QStringLiteral("q"), false); }, QMessageBox::No);
  // The ampersand marks the shortcut letter and is part of the button's text.
  EXPECT_EQ(english.yesText, QStringLiteral("&Yes"));
  EXPECT_NE(chinese.yesText, english.yesText);
  // Only the character itself is looked for, so a shortcut added to the translated text does no
  // harm.
  EXPECT_TRUE(chinese.yesText.contains(QStringLiteral("是"))) << chinese.yesText.toStdString();
}

// Only a path is put together, so the folder need not exist. A name without an extension gets
// ".lng" added, while "english.ini" loses its ".ini" first.
TEST(LanguageFileNameTest, ExtensionOfTheNameIsReplaced) {
  SetAppFolderOverride(QStringLiteral("/opt/q"));
  EXPECT_EQ(GetLanguageFileName(QStringLiteral("simplified chinese")),
            QStringLiteral("/opt/q/Languages/simplified chinese.lng"));
  EXPECT_EQ(GetLanguageFileName(QStringLiteral("english.ini")),
            QStringLiteral("/opt/q/Languages/english.lng"));
  // There is no fixture to undo the override, so the test clears it itself; later tests would
  // otherwise look in /opt/q.
  SetAppFolderOverride(QString());
}

}  // namespace
}  // namespace quillmere
