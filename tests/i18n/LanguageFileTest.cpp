/*
 * Checks that message-box captions are read from the .lng file of the language set in the program,
 * with English words where that file has no entry. The fixture redirects the settings, the locale
 * and the program folder to temporary ones; a caption test then writes its files, sets a language
 * and compares captions. The chosen language outlives a test object, so these tests reset it at
 * the end.
 */
#include "i18n/LanguageFile.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <optional>
#include <string>

#include "i18n/Language.h"
#include "i18n/MessageCaption.h"
#include "i18n/TempLanguageFiles.h"
#include "support/LocaleVariables.h"
#include "support/QStringPrinter.h"
#include "support/TempHome.h"

namespace quillmere {
namespace {

// Language files in a temporary program folder, the per-user value in a
// temporary config folder, and a Simplified Chinese system.
class LanguageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // setPath acts only on QSettings objects created afterwards, so it runs before any test body.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(m_home.config()));
    test::LocaleVariables::set("LANG", "zh_CN.UTF-8");
  }

  void writeLanguageFile(const QString& name, const std::string& text) const {
    m_languageFiles.write(name, text);
  }

  test::TempHome m_home;
  test::TempLanguageFiles m_languageFiles;
  // Initialised from m_languageFiles and therefore declared after it.
  const QString m_programFolder = m_languageFiles.programFolder();
  test::LocaleVariables m_locale;
};

TEST_F(LanguageFileTest, TheInterfaceLanguagesFileGivesTheCaptionsItHolds) {
  // Key 1 stands in two sections, so a reader that ignored section names would return "wrong" for
  // Confirm.
  writeLanguageFile(QStringLiteral("simplified chinese.lng"),
                    "[Other]\n1=wrong\n\n[MessageBox]\n1=确认\n");
  struct Case {
    MessageKind kind;
    const char* caption;
  };
  // The file holds key 1 alone; the other three kinds come out in English although the language is
  // Simplified Chinese.
  const Case cases[] = {
      {MessageKind::Confirm, "确认"},
      {MessageKind::Information, "Information"},
      {MessageKind::Warning, "Warning"},
      {MessageKind::Error, "Error"},
  };
  setLanguage(Language::SimplifiedChinese);
  for (const Case& c : cases)
    EXPECT_EQ(messageCaption(c.kind), QString::fromUtf8(c.caption)) << int(c.kind);
  resetLanguage();
}

// The system is Simplified Chinese: the captions follow the language chosen
// in the program all the same, and no second store decides them.
TEST_F(LanguageFileTest, CaptionsFollowTheChosenLanguageNotTheSystems) {
  writeLanguageFile(QStringLiteral("simplified chinese.lng"), "[MessageBox]\n0=信息\n");
  writeLanguageFile(QStringLiteral("traditional chinese.lng"), "[MessageBox]\n0=訊息\n");
  writeLanguageFile(QStringLiteral("english.lng"), "[MessageBox]\n0=Information\n");
  // Automatic resolves through LANG, which the fixture set to zh_CN, and so ends at the Simplified
  // file.
  const struct {
    Language language;
    const char* caption;
  } cases[] = {{Language::English, "Information"},
               {Language::TraditionalChinese, "訊息"},
               {Language::Automatic, "信息"}};
  for (const auto& c : cases) {
    setLanguage(c.language);
    EXPECT_EQ(messageCaption(MessageKind::Information), QString::fromUtf8(c.caption))
        << int(c.language);
  }
  resetLanguage();
  // User settings were redirected to this config folder, so a store written while looking up
  // captions would show here.
  EXPECT_FALSE(
      QDir(QString::fromStdString(m_home.config()) + QStringLiteral("/LumaretSoft")).exists());
}

TEST_F(LanguageFileTest, ExtensionOfTheNameIsReplaced) {
  // Neither file is written first: the path is worked out from the name alone.
  EXPECT_EQ(languageFileName(QStringLiteral("simplified chinese")),
            m_programFolder + QStringLiteral("/Languages/simplified chinese.lng"));
  EXPECT_EQ(languageFileName(QStringLiteral("english.ini")),
            m_programFolder + QStringLiteral("/Languages/english.lng"));
}

}  // namespace
}  // namespace quillmere
