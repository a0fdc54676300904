/*
 * Checks how describeRun turns the window's choices into either a refusal, as the text shown to
 * the user, or a description of the run with its sources, layouts, options and result folder. No
 * window is opened: each test starts from listedPages or searchedFolder, changes the fields it is
 * about and looks at one part of the answer. The pages lie in a temporary tree, since whether the
 * source folder exists on the disk is part of the decision.
 */
#include "gui/RunChoices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/archive/ArchiveName.h"
#include "i18n/Language.h"
#include "i18n/Text.h"
#include "support/QStringPrinter.h"
#include "support/TempTree.h"

namespace quillmere {
namespace {

class RunChoicesTest : public ::testing::Test {
 protected:
  // Refusals are compared with uiText, which depends on the language, so it is fixed before the
  // test builds its expected texts and reset afterwards for the tests that follow.
  void SetUp() override {
    setLanguage(Language::English);
    m_tree.write("site/a/one.htm", "<p>1</p>");
    m_tree.write("site/b/two.htm", "<p>2</p>");
  }
  void TearDown() override { resetLanguage(); }

  QString path(const std::string& relative) const {
    return QString::fromStdString(m_tree.path(relative));
  }
  // Two pages listed one by one into a folder of the user's, as a user who
  // only pressed Start would have it.
  RunChoices listedPages() const {
    RunChoices choices;
    choices.files = {path("site/a/one.htm"), path("site/b/two.htm")};
    choices.targetFolder = path("out");
    choices.preferences = defaultPreferences();
    return choices;
  }
  // Built on listedPages, so the two listed files are still set. A folder run must go by byFolder
  // and leave them alone, which the tests of the sources and of the result folder rely on.
  RunChoices searchedFolder() const {
    RunChoices choices = listedPages();
    choices.byFolder = true;
    choices.sourceFolder = path("site");
    return choices;
  }

  test::TempTree m_tree;
};

TEST_F(RunChoicesTest, ChoicesThatMakeNoRunAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::function<void(RunChoices&)> change;
    QString refusal;
  };
  const QString gone = path("gone");
  // Each change is applied to a searched folder that would otherwise run, so the refusal can only
  // come from that change. A relative destination is quoted with its leading blanks, just as
  // typed; one made of blanks and a tab counts as missing.
  const std::vector<Case> cases = {
      {"source folder gone from the disk", [&](RunChoices& c) { c.sourceFolder = gone; },
       uiText(Text::SourceFolderMissing)},
      {"a missing source is told before a relative destination",
       [&](RunChoices& c) {
         // Both folders are wrong here, yet only one reason can be given: the source is looked at
         // first.
         c.sourceFolder = gone;
         c.targetFolder = QStringLiteral("out");
       },
       uiText(Text::SourceFolderMissing)},
      {"destination relative to a working folder the user does not see",
       [](RunChoices& c) { c.targetFolder = QStringLiteral("  out/cleaned"); },
       uiText(Text::RelativeDestination, {QStringLiteral("  out/cleaned")})},
      {"destination of blanks only", [](RunChoices& c) { c.targetFolder = QStringLiteral(" \t "); },
       uiText(Text::DestinationMissing)},
      {"backup suffix that ends like a page",
       [](RunChoices& c) {
         c.inPlace = true;
         c.preferences.backups = BackupControl::Simple;
         c.preferences.backupSuffix = ".html";
       },
       uiText(Text::BackupSuffixRefused, {QStringLiteral(".html")})},
  };
  for (const Case& c : cases) {
    // Made afresh for each case, so no change carries over to the next one.
    RunChoices choices = searchedFolder();
    c.change(choices);
    EXPECT_EQ(describeRun(choices).refusal, c.refusal) << c.name;
  }
}

TEST_F(RunChoicesTest, UsableChoicesAreNotRefused) {
  struct Case {
    const char* name;
    std::function<void(RunChoices&)> change;
  };
  const std::vector<Case> cases = {
      {"pages into a full path", [](RunChoices&) {}},
      {"in place, where a blank destination does not count",
       [](RunChoices& c) {
         // An in-place run has no use for a destination, so an empty one must not stop it as it
         // would stop a run into a folder.
         c.inPlace = true;
         c.targetFolder.clear();
       }},
      // The suffix matters only to the backups it names.
      {"a page-like suffix without backups",
       [](RunChoices& c) {
         // The same .html suffix is refused in the test above, where backups are on. With
         // BackupControl::None no file would get that name.
         c.inPlace = true;
         c.preferences.backups = BackupControl::None;
         c.preferences.backupSuffix = ".html";
       }},
      {"a good suffix with backups",
       [](RunChoices& c) {
         c.inPlace = true;
         c.preferences.backups = BackupControl::Numbered;
         c.preferences.backupSuffix = ".orig";
       }},
  };
  for (const Case& c : cases) {
    RunChoices choices = listedPages();
    c.change(choices);
    // No refusal is an empty string; QString() compares equal to it whether or not it is null.
    EXPECT_EQ(describeRun(choices).refusal, QString()) << c.name;
  }
}

TEST_F(RunChoicesTest, ResultsAreWhereTheRunWritesThem) {
  struct Case {
    const char* name;
    RunChoices choices;
    QString folder;
  };
  // The target folder stays set to out in both in-place variants, so a result folder taken from it
  // without looking at inPlace would show up as a mismatch.
  RunChoices folderInPlace = searchedFolder();
  folderInPlace.inPlace = true;
  RunChoices pagesInPlace = listedPages();
  pagesInPlace.inPlace = true;
  // The listed pages lie in site/a and site/b. In place there is no single folder for both, so the
  // first page decides and the answer is site/a.
  const Case cases[] = {
      {"into the destination, as typed", listedPages(), path("out")},
      {"a folder in place: the folder searched", folderInPlace, path("site")},
      {"pages in place: beside the first page", pagesInPlace, path("site/a")},
  };
  for (const Case& c : cases) EXPECT_EQ(describeRun(c.choices).resultFolder, c.folder) << c.name;
}

TEST_F(RunChoicesTest, SourcesAreTheFolderOrEveryListedPage) {
  RunChoices folder = searchedFolder();
  folder.includeSubfolders = true;
  folder.searchArchives = true;
  const RunDescription searched = describeRun(folder).description;
  // Asserted, not just expected, because the next lines index into the list.
  ASSERT_EQ(searched.sources.size(), 1u);
  EXPECT_EQ(searched.sources[0].given, m_tree.path("site"));
  EXPECT_TRUE(searched.sources[0].folder);
  EXPECT_TRUE(searched.sources[0].subfolders);
  // Searching archives shows in the description as the extensions to look for; without it the list
  // is empty, as the second half checks.
  EXPECT_EQ(searched.extensions, kArchiveExtensions);

  // Both switches go off together, and the source stays a single folder, now without its
  // subfolders.
  folder.includeSubfolders = folder.searchArchives = false;
  const RunDescription shallow = describeRun(folder).description;
  ASSERT_EQ(shallow.sources.size(), 1u);
  EXPECT_FALSE(shallow.sources[0].subfolders);
  EXPECT_TRUE(shallow.extensions.empty());

  // Each listed page becomes a source of its own, in the order of the list, and none is marked as
  // a folder.
  const RunDescription listed = describeRun(listedPages()).description;
  ASSERT_EQ(listed.sources.size(), 2u);
  EXPECT_EQ(listed.sources[0].given, m_tree.path("site/a/one.htm"));
  EXPECT_EQ(listed.sources[1].given, m_tree.path("site/b/two.htm"));
  for (const RunSource& source : listed.sources) EXPECT_FALSE(source.folder);
}

TEST_F(RunChoicesTest, RebuildingKeepsTheTreeOtherwiseEveryPageGoesIntoTheDestination) {
  RunChoices choices = searchedFolder();
  choices.rebuildStructure = true;
  // Both layouts are filled in whatever the source is: this is a folder run, yet pageLayout
  // follows rebuildStructure as well.
  const RunDescription rebuilt = describeRun(choices).description;
  EXPECT_EQ(rebuilt.folderLayout, FolderLayout::SourceTree);
  EXPECT_EQ(rebuilt.pageLayout, FolderLayout::ParentFolder);
  choices.rebuildStructure = false;
  const RunDescription flat = describeRun(choices).description;
  EXPECT_EQ(flat.folderLayout, FolderLayout::Flat);
  EXPECT_EQ(flat.pageLayout, FolderLayout::Flat);
}

// Every choice off its default, so that one left behind shows.
TEST_F(RunChoicesTest, OptionsCarryTheControlsAndTheStoredPreferences) {
  RunChoices choices = listedPages();
  choices.kinds = RemoveKinds{true, false, false};
  choices.sealing = Sealing::Offline;
  choices.dryRun = true;
  choices.preferences.keepLineBreaks = true;
  choices.preferences.styles = StyleProtection::FirstInHead;
  choices.preferences.backups = BackupControl::Numbered;
  choices.preferences.backupSuffix = ".orig";
  const RunOptions options = describeRun(choices).description.options;
  EXPECT_EQ(options.destination, Destination::Folder);
  EXPECT_EQ(options.destinationFolder, m_tree.path("out"));
  EXPECT_EQ(options.remove.kinds, choices.kinds);
  EXPECT_EQ(options.remove.lineBreaks, LineBreakMode::Keep);
  EXPECT_EQ(options.remove.styles, StyleProtection::FirstInHead);
  EXPECT_EQ(options.seal.level, Sealing::Offline);
  EXPECT_TRUE(options.dryRun);
  EXPECT_EQ(options.backups, BackupControl::Numbered);
  EXPECT_EQ(options.backupSuffix, ".orig");
  // The plan counts the pages that would replace their sources, and the
  // window asks before any is written.
  EXPECT_TRUE(options.overwriteSources);

  // The target folder is still out from the first half, but an in-place run must pass on an empty
  // destination. Turning keepLineBreaks off gives CrLf instead of Keep.
  choices.inPlace = true;
  choices.preferences.keepLineBreaks = false;
  const RunOptions inPlace = describeRun(choices).description.options;
  EXPECT_EQ(inPlace.destination, Destination::InPlace);
  EXPECT_EQ(inPlace.destinationFolder, "");
  EXPECT_EQ(inPlace.remove.lineBreaks, LineBreakMode::CrLf);
}

}  // namespace
}  // namespace quillmere
