/*
 * Runs the commands of HelpActions and checks what they bring about: a modal box with the right
 * text, an address passed to the URL opener, an error when the opener refuses, or a return value.
 * Boxes are answered by callbacks that WhenModalShows registers before the command blocks.
 * Addresses are caught by a UrlOpenerCapture, which must exist before the command runs and puts
 * the previous opener back when it goes.
 */
#include "../settings/TempSettingsHome.h"
#include "../support/ModalDriver.h"
#include "QStringPrinter.h"
#include "UrlOpenerCapture.h"
#include "about/HelpActions.h"
#include "about/UnitAbout.h"
#include "settings/frmPreferencesDlg.h"
#include "settings/lmMsgbox.h"
#include "settings/uRCLanguage.h"

#include <gtest/gtest.h>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace quillmere {
namespace {

using testing::UrlOpenerCapture;
using testing::WhenModalShows;

// The page brings its own leading slash, so "/cn/" gives the lower-case host followed by /cn/.
QString Site(const char* page) {
  return QStringLiteral("http://") + QStringLiteral(QUILLMERE_WEB_HOST).toLower() +
         QLatin1String(page);
}

class HelpActionsTest : public testing::TempSettingsHome {
 protected:
  // This override replaces the one of TempSettingsHome, which therefore has to be called by hand;
  // it comes last, after the checks of this fixture.
  void TearDown() override {
    testing::ExpectNoPendingModals();
    ResetTextOffset();
    TempSettingsHome::TearDown();
  }
};

TEST_F(HelpActionsTest, ContentsAndTipsShowTheirTextsInAnInformationBox) {
  struct Case {
    const char* name;
    std::function<void()> action;
    int textIndex;
    const char* opening;
  };
  const Case cases[] = {
      {"Contents", &HelpActions::Contents, 25, "Step by step:"},
      {"Tips", &HelpActions::Tips, 26, "Tips:"},
  };
  SetLanguage(LanguageEnglish);
  for (const Case& c : cases) {
    auto text = std::make_shared<QString>();
    // Starts as NoIcon, so the check for Information fails if the box never appeared.
    auto icon = std::make_shared<QMessageBox::Icon>(QMessageBox::NoIcon);
    WhenModalShows<QMessageBox>([text, icon](QMessageBox* box) {
      *text = box->text();
      *icon = box->icon();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    c.action();
    // The index alone would not show that it names the right text, so the fixed opening words are
    // checked as well.
    EXPECT_EQ(*text, LoadText(c.textIndex)) << c.name;
    EXPECT_TRUE(text->startsWith(QLatin1String(c.opening))) << c.name;
    EXPECT_EQ(*icon, QMessageBox::Information) << c.name;
  }
}

TEST_F(HelpActionsTest, WebCommandsOpenThePagesOfTheCurrentLanguage) {
  struct Case {
    std::uint8_t language;
    const char* website;
    const char* products;
  };
  const Case cases[] = {
      {LanguageEnglish, "/", "/products.html"},
      {LanguageChineseSimp, "/cn/", "/cn/products.html"},
      {LanguageChineseTrad, "/big5/", "/big5/products.html"},
  };
  for (const Case& c : cases) {
    SetLanguage(c.language);
    // A new capture for each language starts with an empty list, so the count of two belongs to
    // this pass alone.
    UrlOpenerCapture opened;
    HelpActions::GotoWebsite();
    HelpActions::Products();
    ASSERT_EQ(opened.Urls.size(), 2u) << int(c.language);
    EXPECT_EQ(opened.Urls[0], QUrl(Site(c.website))) << int(c.language);
    EXPECT_EQ(opened.Urls[1], QUrl(Site(c.products))) << int(c.language);
  }
}

TEST_F(HelpActionsTest, SendMailHandsTheFeedbackLinkToTheDesktop) {
  UrlOpenerCapture opened;
  HelpActions::SendMail();
  ASSERT_EQ(opened.Urls.size(), 1u);
  EXPECT_EQ(opened.Urls[0].scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(opened.Urls[0].path(), QStringLiteral(QUILLMERE_SUPPORT_EMAIL));
}

TEST_F(HelpActionsTest, ARefusedLinkRaisesForTheErrorReport) {
  SetLanguage(LanguageEnglish);
  // Each command is paired with its name for the failure messages, since a std::function cannot be
  // printed.
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"GotoWebsite", &HelpActions::GotoWebsite},
      {"Products", &HelpActions::Products},
      {"SendMail", &HelpActions::SendMail},
  };
  for (const auto& [name, action] : actions) {
    UrlOpenerCapture refusing(false);
    try {
      action();
      // Reached only if the command returned normally, which is the failure here.
      ADD_FAILURE() << name << " raised nothing";
    } catch (const ShellExecuteError& error) {
      // The message ends with the refused address in brackets on a line of its own. Only the
      // separator is checked, as the addresses differ from command to command.
      EXPECT_TRUE(error.message().contains(QStringLiteral(" \r\n( "))) << name;
    }
  }
}

TEST_F(HelpActionsTest, AboutShowsTheBoxUntilOk) {
  bool shown = false;
  // A reference to the local is enough, because the callback runs inside About, before this test
  // ends.
  WhenModalShows<TfrmAbout>([&shown](TfrmAbout* box) {
    shown = true;
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
  });
  HelpActions::About();
  EXPECT_TRUE(shown);
}

TEST_F(HelpActionsTest, PreferencesTellWhetherOkWasPressed) {
  struct Case {
    const char* button;
    bool expected;
  };
  // The cases live until the loop ends, so the callback may hold a reference to the current one
  // while Preferences is blocking.
  for (const Case& c : {Case{"OKBtn", true}, Case{"CancelBtn", false}}) {
    WhenModalShows<TPreferencesDlg>([&c](TPreferencesDlg* dialog) {
      QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(c.button)), Qt::LeftButton);
    });
    EXPECT_EQ(HelpActions::Preferences(), c.expected) << c.button;
  }
}

}  // namespace
}  // namespace quillmere
