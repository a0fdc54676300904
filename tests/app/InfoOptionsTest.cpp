/*
 * Runs the built program as a separate process with its help and version options and checks exit
 * code and standard output. RunProgram starts it in an environment without a display, waits for
 * its end and hands back a Ran for the test to compare.
 */
#include "about/lmGetVersion.h"

#include <gtest/gtest.h>
#include <QProcess>

namespace quillmere {
namespace {

struct Ran {
  // Stays -1 when the program timed out or crashed, so it can't be mistaken for the expected 0.
  int exitCode = -1;
  QByteArray out;
};

// The real program, with no window system to be had: an answer that needed
// one would fail.
Ran RunProgram(const QStringList& arguments) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(QUILLMERE_PROGRAM), arguments);
  // After 20 seconds the process is killed and waited for, so that it has ended before the
  // QProcess is destroyed.
  if (!program.waitForFinished(20000)) {
    program.kill();
    program.waitForFinished();
    return {};
  }
  Ran ran;
  // An exit code means something after a normal exit and not after a crash.
  ran.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  ran.out = program.readAllStandardOutput();
  return ran;
}

TEST(InfoOptionsTest, HelpAndVersionPrintAndExit) {
  // The version is read from the very program that is run, so no number has to be kept here.
  const QByteArray version =
      "Quillmere" + GetFileVersionText(QStringLiteral(QUILLMERE_PROGRAM), true).toUtf8() + "\n";
  ASSERT_TRUE(version.startsWith("Quillmere v"));
  struct Case {
    QStringList arguments;
    QByteArray begins;
  };
  const Case cases[] = {
      {{QStringLiteral("--version")}, version},
      {{QStringLiteral("--help")}, "Usage: quillmere [FOLDER | PAGE...]\n"},
      {{QStringLiteral("-h")}, "Usage: quillmere [FOLDER | PAGE...]\n"},
      {{QStringLiteral("page.htm"), QStringLiteral("--help")}, "Usage: quillmere"},
  };
  for (const Case& c : cases) {
    const Ran ran = RunProgram(c.arguments);
    const std::string name = c.arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(ran.exitCode, 0) << name;
    EXPECT_TRUE(ran.out.startsWith(c.begins)) << name << ": " << ran.out.toStdString();
    if (c.arguments.contains(QStringLiteral("--version"))) {
      // The prefix check above would let further output through; this one demands the version line
      // and nothing else.
      EXPECT_EQ(ran.out, version);
    }
  }
}

}  // namespace
}  // namespace quillmere
