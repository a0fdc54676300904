/*
 * Opens the program's message boxes and checks their caption, icon, buttons, text and answer, for
 * the general show() as well as for the helpers built around one kind. Most tests go through
 * run(), which arranges a button press, opens the box and hands back a record of what was on
 * screen. The keyboard test sends keys instead, and the test for a preset answer expects no box at
 * all. Language files and locale variables belong to the fixture, so captions and button texts can
 * be tested under a chosen language.
 */
#include "gui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

#include <optional>
#include <string>

#include "i18n/Language.h"
#include "i18n/LanguageFile.h"
#include "i18n/TempLanguageFiles.h"
#include "support/LocaleVariables.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TempQtSettings.h"

namespace quillmere {
namespace {

using test::whenModalShows;

// What a box showed.
struct Seen {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QString yesText;
  // Stays false if no box came up, which tells that apart from a box whose fields were empty.
  bool shown = false;
};

// Message boxes with the language files in a temporary program folder and a
// Simplified Chinese system.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { test::LocaleVariables::set("LANG", "zh_CN.UTF-8"); }
  // Runs before the members below are destroyed, so the language is reset while the temporary
  // language files and locale variables are still in place.
  void TearDown() override {
    test::expectNoPendingModals();
    resetLanguage();
  }

  // Shows a box and returns what it showed, pressing `press`.
  template <typename Show>
  static Seen run(Show show, QMessageBox::StandardButton press,
                  MessageBox::Button* answer = nullptr) {
    // A modal box keeps show() from returning until it is closed, so the look at it and the press
    // are arranged beforehand. The callback shares ownership of the record and needs no reference
    // into this frame.
    auto seen = std::make_shared<Seen>();
    whenModalShows<QMessageBox>([seen, press](QMessageBox* box) {
      seen->shown = true;
      seen->caption = box->windowTitle();
      seen->text = box->text();
      seen->icon = box->icon();
      seen->buttons = box->standardButtons();
      // button() gives null for a box without a Yes button; yesText then stays empty.
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) seen->yesText = yes->text();
      QTest::mouseClick(box->button(press), Qt::LeftButton);
    });
    const MessageBox::Button result = show();
    if (answer) *answer = result;
    return *seen;
  }

  test::TempLanguageFiles m_languageFiles;
  test::LocaleVariables m_locale;
};

TEST_F(MessageBoxTest, KindsGiveTheirIconCaptionAndButtons) {
  struct Case {
    const char* name;
    MessageKind kind;
    MessageBox::Buttons buttons;
    QMessageBox::StandardButton press;
    const char* caption;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {"information", MessageKind::Information, QMessageBox::Ok, QMessageBox::Ok, "Information",
       QMessageBox::Information},
      {"confirm, yes", MessageKind::Confirm, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
       "Confirm", QMessageBox::Question},
      {"confirm, no", MessageKind::Confirm, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
       "Confirm", QMessageBox::Question},
      {"confirm with cancel", MessageKind::Confirm,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel, "Confirm",
       QMessageBox::Question},
      {"warning", MessageKind::Warning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
       "Warning", QMessageBox::Warning},
      {"error", MessageKind::Error, QMessageBox::Ok, QMessageBox::Ok, "Error",
       QMessageBox::Critical},
  };
  // Tags in the text are shown as they stand, not read as markup.
  const QString text = QStringLiteral("remove '<Script ' blocks?\nsecond line");
  for (const Case& c : cases) {
    // Starts as a value that no case presses, so an answer that was never passed back cannot
    // match.
    MessageBox::Button answer = QMessageBox::NoButton;
    const Seen seen = run(
        [&] { return MessageBox::show(nullptr, c.kind, text, c.buttons, QMessageBox::NoButton); },
        c.press, &answer);
    EXPECT_EQ(seen.caption, QLatin1String(c.caption)) << c.name;
    EXPECT_EQ(seen.icon, c.icon) << c.name;
    EXPECT_EQ(seen.buttons, c.buttons) << c.name;
    EXPECT_EQ(seen.text, text) << c.name;
    EXPECT_EQ(answer, c.press) << c.name;
  }
}

TEST_F(MessageBoxTest, HelpersShowTheirKinds) {
  MessageBox::Button answer = QMessageBox::NoButton;
  // Yes is the default here, so the No checked below must come from the button that was pressed.
  const Seen question = run(
      [] { return MessageBox::question(nullptr, QStringLiteral("Stop now?"), QMessageBox::Yes); },
      QMessageBox::No, &answer);
  EXPECT_EQ(answer, QMessageBox::No);
  EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(question.icon, QMessageBox::Question);
  const Seen error = run(
      [] {
        // run() needs a button from its callable, so a fixed Ok is returned; the test does not
        // look at it.
        MessageBox::error(nullptr, QStringLiteral("The source path is not existed."));
        return QMessageBox::Ok;
      },
      QMessageBox::Ok);
  EXPECT_EQ(error.caption, QStringLiteral("Error"));
  EXPECT_EQ(error.icon, QMessageBox::Critical);
  const Seen info = run(
      [] {
        MessageBox::information(nullptr, QStringLiteral("Tips"));
        return QMessageBox::Ok;
      },
      QMessageBox::Ok);
  EXPECT_EQ(info.caption, QStringLiteral("Information"));
  EXPECT_EQ(info.icon, QMessageBox::Information);
}

TEST_F(MessageBoxTest, EnterPressesTheDefaultAndEscNo) {
  struct Case {
    const char* name;
    QMessageBox::StandardButton defaultButton;
    Qt::Key key;
    QMessageBox::StandardButton answer;
  };
  const Case cases[] = {
      {"Enter, Yes by default", QMessageBox::Yes, Qt::Key_Return, QMessageBox::Yes},
      {"Enter, No by default", QMessageBox::No, Qt::Key_Return, QMessageBox::No},
      {"Esc", QMessageBox::Yes, Qt::Key_Escape, QMessageBox::No},
  };
  for (const Case& c : cases) {
    // The key goes to the box itself rather than to a button, so the box has to find the right
    // one. In the Esc case Yes is the default and the answer is still No.
    whenModalShows<QMessageBox>([&c](QMessageBox* box) { QTest::keyClick(box, c.key); });
    EXPECT_EQ(MessageBox::question(nullptr, QStringLiteral("q"), c.defaultButton), c.answer)
        << c.name;
  }
}

TEST_F(MessageBoxTest, TheNextAnswerIsGivenWithoutABox) {
  // No press is arranged for this question. Since its default is Yes, the No has to come from the
  // preset answer.
  MessageBox::setNextAnswer(QMessageBox::No);
  EXPECT_EQ(MessageBox::question(nullptr, QStringLiteral("q"), QMessageBox::Yes), QMessageBox::No);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Only the next one: the box after it shows again.
  const Seen seen =
      run([] { return MessageBox::question(nullptr, QStringLiteral("q"), QMessageBox::Yes); },
          QMessageBox::Yes);
  EXPECT_TRUE(seen.shown);
}

TEST_F(MessageBoxTest, TheLanguageFileGivesTheCaptionOfItsKind) {
  // The file matches the Simplified Chinese system that SetUp() sets. Its one entry, key 1,
  // replaces the caption of a question; an error box finds no entry of its own and keeps "Error".
  m_languageFiles.write(QStringLiteral("simplified chinese.lng"), "[MessageBox]\n1=确认\n");
  const Seen question =
      run([] { return MessageBox::question(nullptr, QStringLiteral("q"), QMessageBox::Yes); },
          QMessageBox::Yes);
  EXPECT_EQ(question.caption, QString::fromUtf8("确认"));
  const Seen error = run(
      [] {
        MessageBox::error(nullptr, QStringLiteral("e"));
        return QMessageBox::Ok;
      },
      QMessageBox::Ok);
  EXPECT_EQ(error.caption, QStringLiteral("Error"));
}

TEST_F(MessageBoxTest, StandardButtonsFollowTheInterfaceLanguage) {
  auto ask = [] { return MessageBox::question(nullptr, QStringLiteral("q"), QMessageBox::Yes); };
  // Chinese comes first, so the English box also shows that the Chinese button texts are taken
  // away again when the language changes.
  setLanguage(Language::SimplifiedChinese);
  const Seen chinese = run(ask, QMessageBox::No);
  setLanguage(Language::English);
  const Seen english = run(ask, QMessageBox::No);
  EXPECT_EQ(english.yesText, QStringLiteral("&Yes"));
  EXPECT_NE(chinese.yesText, english.yesText);
  EXPECT_TRUE(chinese.yesText.contains(QStringLiteral("是"))) << chinese.yesText.toStdString();
}

}  // namespace
}  // namespace quillmere
