/*
 * Checks how a message box caption is found: a language name is chosen, turned into a .lng file
 * path, and the caption is read from that file. The name comes from a stored per-user value if
 * there is one, otherwise from the system language. The fixture points settings, program folder
 * and locale at temporary values, so the tests write the files they need and then ask for
 * captions.
 */
#include "i18n/LanguageFile.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <optional>
#include <string>

#include "i18n/LanguageName.h"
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
    // Must come before any QSettings object is made, since the path applies only to objects
    // created afterwards.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(m_home.config()));
    test::LocaleVariables::set("LANG", "zh_CN.UTF-8");
  }

  void writeLanguageFile(const QString& name, const std::string& text) const {
    m_languageFiles.write(name, text);
  }

  test::TempHome m_home;
  test::TempLanguageFiles m_languageFiles;
  // Declared after m_languageFiles because it is initialised from it, and members are initialised
  // in order of declaration.
  const QString m_programFolder = m_languageFiles.programFolder();
  test::LocaleVariables m_locale;
};

TEST_F(LanguageFileTest, TheSystemLanguagesFileGivesTheCaptionsItHolds) {
  // The same key in [Other] shows that the section matters. Only key 1 is present in [MessageBox],
  // so the remaining kinds fall back to their English captions.
  writeLanguageFile(QStringLiteral("simplified chinese.lng"),
                    "[Other]\n1=wrong\n\n[MessageBox]\n1=确认\n");
  struct Case {
    MessageKind kind;
    const char* caption;
  };
  const Case cases[] = {
      {MessageKind::Confirm, "确认"},
      {MessageKind::Information, "Information"},
      {MessageKind::Warning, "Warning"},
      {MessageKind::Error, "Error"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(messageCaption(c.kind), QString::fromUtf8(c.caption)) << int(c.kind);
}

TEST_F(LanguageFileTest, PerUserValueNamesTheLanguageFileAndReadingCreatesNothing) {
  // Both files hold key 3 with different texts, so the caption tells which file was read.
  writeLanguageFile(QStringLiteral("simplified chinese.lng"), "[MessageBox]\n3=错误\n");
  writeLanguageFile(QStringLiteral("klingon.lng"), "[MessageBox]\n3=QaghHommey\n");

  // Nothing stored: the system language's file, and no settings file made.
  EXPECT_EQ(defaultLanguageName(QStringLiteral("/opt/x/tool.bin")),
            QStringLiteral("simplified chinese"));
  EXPECT_EQ(messageCaption(MessageKind::Error), QString::fromUtf8("错误"));
  // Reading a caption must leave no settings folder behind, so this is checked before the test
  // stores a value itself.
  EXPECT_FALSE(
      QDir(QString::fromStdString(m_home.config()) + QStringLiteral("/LumaretSoft")).exists());

  {
    // The settings are kept per program, under the executable's base name. The enclosing block
    // ends the object, which writes the value out before the next caption is read.
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("LumaretSoft"),
                     QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    stored.setValue(QStringLiteral("Default/languagedefault"), QStringLiteral("klingon"));
  }
  EXPECT_EQ(messageCaption(MessageKind::Error), QStringLiteral("QaghHommey"));
  // Another program's name finds no stored value.
  EXPECT_EQ(defaultLanguageName(QStringLiteral("/opt/x/other.exe")),
            QStringLiteral("simplified chinese"));
}

TEST_F(LanguageFileTest, ExtensionOfTheNameIsReplaced) {
  // A name without an extension gets .lng, and an existing one is replaced: english.ini becomes
  // english.lng.
  EXPECT_EQ(languageFileName(QStringLiteral("simplified chinese")),
            m_programFolder + QStringLiteral("/Languages/simplified chinese.lng"));
  EXPECT_EQ(languageFileName(QStringLiteral("english.ini")),
            m_programFolder + QStringLiteral("/Languages/english.lng"));
}

TEST(LanguageNameTest, SystemLanguageIdentifiersGiveTheirLanguageFile) {
  struct Case {
    std::uint16_t langId;
    const char* name;
  };
  // The five Chinese identifiers share the same low ten bits (3076 is 3 * 1024 + 4, 2052 is 2 *
  // 1024 + 4), so the part above them decides between traditional and simplified. 1041 shows that
  // another language falls back to English.
  const Case cases[] = {{1028, "traditional chinese"},
                        {3076, "traditional chinese"},
                        {5124, "traditional chinese"},
                        {2052, "simplified chinese"},
                        {4100, "simplified chinese"},
                        {1033, "english"},
                        {2057, "english"},
                        {1041, "english"}};
  for (const Case& c : cases)
    EXPECT_EQ(languageNameForLangId(c.langId), QLatin1String(c.name)) << c.langId;
}

}  // namespace
}  // namespace quillmere
