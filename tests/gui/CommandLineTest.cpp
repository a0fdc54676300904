/*
 * Checks how command line arguments are sorted into a source folder, pages and leftovers, and how
 * the built program answers its options. The sorting is tested in-process on CommandLine objects
 * against a temporary tree, because the outcome depends on which folders exist. Help, version and
 * unknown options are tested by starting the real executable without a display and comparing its
 * exit code and output streams.
 */
#include "gui/CommandLine.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>

#include <filesystem>

#include "gui/FileNameText.h"
#include "gui/VersionText.h"
#include "support/ChildSignals.h"
#include "support/Files.h"
#include "support/QStringPrinter.h"
#include "support/TempTree.h"

namespace quillmere {
namespace {

// Only the text after the last slash counts, so the dot in "/site.htm/readme" belongs to a folder
// and makes no page. Case is ignored and an empty stem is allowed (".htm"), but the extension must
// match to the last character: "page.htmx" and a name with a trailing blank are no pages.
TEST(IsHtmlFileNameTest, TakesTheExtensionOfTheLastPathComponent) {
  struct Case {
    const char* name;
    bool page;
  };
  const Case cases[] = {
      {"a.htm", true},
      {"/site/B.HTML", true},
      {"/site/c.HtMl", true},
      {"index.html.bak", false},
      {"notes.txt", false},
      {"/site.htm/readme", false},
      {"htm", false},
      {".htm", true},
      {"page.htm ", false},
      {"page.htmx", false},
      {"", false},
      {"   ", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isHtmlFileName(QString::fromUtf8(c.name)), c.page) << '"' << c.name << '"';
}

TEST(CommandLineTest, OneExistingFolderIsTheSourceElsePagesAreTaken) {
  test::TempTree tree;
  tree.write("site/a.htm", "");
  // A folder with a page's name: for a single argument the test for an existing folder must come
  // before the test of the extension.
  QDir().mkpath(QString::fromStdString(tree.path("x.htm")));
  // The byte E9 would begin a three-byte sequence in UTF-8, but the name ends after it. The folder
  // is found again only if the bytes survive the way into a QString and back.
  std::filesystem::create_directory(tree.path("caf\xe9"));
  // As main() hands them over: the names' bytes, whatever they are.
  auto at = [&](const char* relative) { return fileNameText(tree.path(relative)); };
  struct Case {
    const char* name;
    QStringList arguments;
    QString sourceFolder;
    QStringList pages;
    QStringList unused;  // told in the window
  };
  // In the mixed case "b.HTML" and "a.htm" become pages in the order given, while "c.txt" and
  // "a.htm " with its blank go to the unused ones. No argument is dropped silently, and pages need
  // not exist.
  const Case cases[] = {
      {"no argument", {}, QString(), {}, {}},
      {"one existing folder", {at("site")}, at("site"), {}, {}},
      {"a folder named x.htm is a folder", {at("x.htm")}, at("x.htm"), {}, {}},
      {"a folder whose name is no UTF-8", {at("caf\xe9")}, at("caf\xe9"), {}, {}},
      {"a folder among other arguments is no source",
       {at("site"), at("site/a.htm")},
       QString(),
       {at("site/a.htm")},
       {at("site")}},
      {"a missing folder", {at("gone")}, QString(), {}, {at("gone")}},
      {"pages unchanged and in order, others told",
       {QStringLiteral("b.HTML"), QStringLiteral("c.txt"), QStringLiteral("a.htm"),
        QStringLiteral("a.htm ")},
       QString(),
       {QStringLiteral("b.HTML"), QStringLiteral("a.htm")},
       {QStringLiteral("c.txt"), QStringLiteral("a.htm ")}},
      {"a missing page is still a page",
       {at("site/gone.htm")},
       QString(),
       {at("site/gone.htm")},
       {}},
  };
  for (const Case& c : cases) {
    const CommandLine commandLine(c.arguments);
    EXPECT_EQ(commandLine.namesSourceFolder(), !c.sourceFolder.isEmpty()) << c.name;
    EXPECT_EQ(commandLine.sourceFolder(), c.sourceFolder) << c.name;
    EXPECT_EQ(commandLine.pages(), c.pages) << c.name;
    EXPECT_EQ(commandLine.unused(), c.unused) << c.name;
    EXPECT_TRUE(commandLine.infoText().isEmpty()) << c.name;
    EXPECT_TRUE(commandLine.optionError().isEmpty()) << c.name;
  }
}

// The exit code stays at -1 unless the program ended normally, so a crash or a timeout can't pass
// for one of the expected codes, 0 and 2.
struct Ran {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// The real program, with no window system to be had: an answer that needed
// one would fail.
Ran runProgram(const QStringList& arguments) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The platform is forced to xcb and both display variables are removed, so creating a GUI
  // application would fail even when the tests themselves run on a desktop or with another
  // platform plugin set.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  program.setProcessEnvironment(environment);
  program.setChildProcessModifier(test::resetStopSignalsForChild);
  program.start(QStringLiteral(QUILLMERE_PROGRAM), arguments);
  // This also returns false when the program could not be started. After the kill a second wait
  // reaps the process, so that the QProcess is not destroyed while it still runs.
  if (!program.waitForFinished(20000)) {
    program.kill();
    program.waitForFinished();
    return {};
  }
  Ran ran;
  // After a crash exitCode() holds no valid value, so the exit status is asked first.
  ran.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  ran.out = program.readAllStandardOutput();
  ran.err = program.readAllStandardError();
  return ran;
}

TEST(CommandLineTest, HelpAndVersionPrintAndExit) {
  // The version text begins with its own blank, so the name is joined to it without one; the
  // assertion below holds that fast.
  const QByteArray version = "Quillmere" + programVersionText().toUtf8() + "\n";
  ASSERT_TRUE(version.startsWith("Quillmere v"));
  struct Case {
    QStringList arguments;
    QByteArray begins;
  };
  // The last case puts a page before the option: help must still win over opening a window.
  const Case cases[] = {
      {{QStringLiteral("--version")}, version},
      {{QStringLiteral("--help")}, "Usage: quillmere [FOLDER | PAGE...]\n"},
      {{QStringLiteral("-h")}, "Usage: quillmere [FOLDER | PAGE...]\n"},
      {{QStringLiteral("page.htm"), QStringLiteral("--help")}, "Usage: quillmere"},
  };
  for (const Case& c : cases) {
    const Ran ran = runProgram(c.arguments);
    const std::string name = c.arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(ran.exitCode, 0) << name;
    EXPECT_TRUE(ran.out.startsWith(c.begins)) << name << ": " << ran.out.toStdString();
    // The loop compares beginnings only, as the help text goes on after its usage line. The
    // version line must be the whole output.
    if (c.arguments.contains(QStringLiteral("--version"))) {
      EXPECT_EQ(ran.out, version);
    }
  }
}

TEST(CommandLineTest, AnUnknownOptionIsToldAndEndsTheProgram) {
  // The page next to the bad option must not rescue the run. The message goes to standard error
  // alone, so standard output stays empty for scripts that read it.
  const Ran ran = runProgram({QStringLiteral("--bogus"), QStringLiteral("a.htm")});
  EXPECT_EQ(ran.exitCode, 2);
  EXPECT_EQ(ran.err, "quillmere: --bogus: unknown option; see --help\n");
  EXPECT_TRUE(ran.out.isEmpty());
}

}  // namespace
}  // namespace quillmere
