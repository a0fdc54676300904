/*
 * Checks how four version numbers become the program's version text, in a long form with the build
 * and a short one without it. The last test rebuilds the expected text from the project version.
 */
#include "gui/VersionText.h"

#include <gtest/gtest.h>
#include <QVersionNumber>

#include "support/QStringPrinter.h"

namespace quillmere {
namespace {

TEST(VersionTextTest, FormatsTheFourNumbers) {
  struct Case {
    const char* name;
    VersionNumbers version;
    const char* longForm;
    const char* shortForm;
  };
  // Only major and minor are separated by a dot: 1, 1, 10 gives v1.110, the same text as 1, 11, 0
  // would give.
  const Case cases[] = {
      {"typical", {2, 7, 0, 180}, " v2.70 Build 180", " v2.70"},
      {"minor and release run together", {1, 1, 10, 5}, " v1.110 Build 5", " v1.110"},
      {"all zero but major", {3, 0, 0, 0}, " v3.00 Build 0", " v3.00"},
      {"16-bit limits",
       {65535, 65535, 65535, 65535},
       " v65535.6553565535 Build 65535",
       " v65535.6553565535"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatVersionText(c.version, true), QLatin1String(c.longForm)) << c.name;
    EXPECT_EQ(formatVersionText(c.version, false), QLatin1String(c.shortForm)) << c.name;
  }
}

TEST(VersionTextTest, TheProgramCarriesTheProjectVersion) {
  const QVersionNumber version =
      QVersionNumber::fromString(QStringLiteral(QUILLMERE_PROJECT_VERSION));
  // QVersionNumber names only three parts, so the build is segment 3, which reads as 0 when
  // absent.
  const QString expected =
      QString::asprintf(" v%d.%d%d Build %d", version.majorVersion(), version.minorVersion(),
                        version.microVersion(), version.segmentAt(3));
  EXPECT_EQ(programVersionText(), expected);
  EXPECT_EQ(programVersionText(false), expected.left(expected.indexOf(QStringLiteral(" Build"))));
}

}  // namespace
}  // namespace quillmere
