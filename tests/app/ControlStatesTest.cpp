/*
 * Checks when the start button is enabled and when the status line returns to the maker's address,
 * by working the main window with clicks and key presses. Starting needs a source that suits the
 * tab page in front, and a destination unless results go to the source's own folder. The table
 * test uses one window for all its rows, so each row sets every input again before it looks at the
 * buttons.
 */
#include "MainWindowFixture.h"

#include <QCheckBox>
#include <QRadioButton>

namespace quillmere {
namespace {

using ControlStatesTest = testing::MainWindowTest;

TEST_F(ControlStatesTest, StartFollowsPageSourceAndDestination) {
  // What the source folder field holds: nothing, an existing folder, or the path of a file, which
  // does not count as a folder.
  enum class Source { None, Folder, File };
  struct Case {
    const char* name;
    int page;
    bool files;
    Source source;
    bool sameFolder;
    const char* destination;
    bool start;
  };
  // Page 0 takes its source from the file list, page 1 from the folder field. Saving to the same
  // folder needs no destination, so an empty one still allows the start; otherwise a text of
  // blanks counts as empty.
  const Case cases[] = {
      {"no pages", 0, false, Source::None, false, "/out", false},
      {"pages, blank destination", 0, true, Source::None, false, "", false},
      {"pages, destination of blanks", 0, true, Source::None, false, "   ", false},
      {"pages and destination", 0, true, Source::None, false, "/out", true},
      {"pages into their own folder", 0, true, Source::None, true, "", true},
      {"folder page, no source", 1, true, Source::None, true, "", false},
      {"folder page, existing folder", 1, false, Source::Folder, true, "", true},
      {"folder page, source is a file", 1, false, Source::File, true, "", false},
      {"folder page, blank destination", 1, false, Source::Folder, false, " ", false},
      {"folder page and destination", 1, false, Source::Folder, false, "/out", true},
  };
  // One file serves both sources: its folder "site" is the valid folder, and the file itself is
  // the wrong kind of source.
  const QString page = WritePage(QStringLiteral("site/a.htm"));
  for (const Case& c : cases) {
    // Pages left from an earlier row would otherwise enable the start button in a row without
    // files.
    Click(Button("btnClear"));
    if (c.files) Window->AddSourceFiles({page});
    SourceFolder()->setText(c.source == Source::Folder ? Path(QStringLiteral("site"))
                            : c.source == Source::File ? page
                                                       : QString());
    Click(Button(c.sameFolder ? "RadioSaveToSameDir" : "RadioSaveToUserDefinedDir"));
    ClickTab(c.page);
    TypeDestination(QString::fromLatin1(c.destination));
    EXPECT_EQ(Button("btnStart")->isEnabled(), c.start) << c.name;
    EXPECT_TRUE(Button("btnStart")->isVisible()) << c.name;
    EXPECT_FALSE(Button("BitBtnStop")->isVisible()) << c.name;
    EXPECT_EQ(Destination()->isEnabled(), !c.sameFolder) << c.name;
    EXPECT_EQ(Button("ChkRebuildFolderStructure")->isEnabled(), !c.sameFolder) << c.name;
  }
}

TEST_F(ControlStatesTest, TypingTheDestinationReevaluatesStart) {
  Window->AddSourceFiles({WritePage(QStringLiteral("a.htm"))});
  Click(Button("RadioSaveToUserDefinedDir"));
  TypeDestination(QStringLiteral("/o"));
  EXPECT_TRUE(Button("btnStart")->isEnabled());
  // Two presses take back the two characters of "/o". They go through the field as typing does, so
  // the button has to follow each edit.
  QTest::keyClick(Destination(), Qt::Key_Backspace);
  QTest::keyClick(Destination(), Qt::Key_Backspace);
  EXPECT_FALSE(Button("btnStart")->isEnabled());
}

TEST_F(ControlStatesTest, ClicksInTheIdleStateBringBackTheMakerLine) {
  const QString maker =
      QStringLiteral("Lumaret Soft http://") + QStringLiteral(QUILLMERE_WEB_HOST).toLower();
  EXPECT_EQ(Window->StatusText(), maker);
  // A run refused at the overwrite question leaves a result text.
  testing::MainWindowTest::AnswerBox(QMessageBox::No);
  // Called directly, because without a source the start button is disabled and a click would do
  // nothing. The answer to the question is arranged beforehand, as the call waits for it.
  Window->btnStartClick();
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Script removed: 0"));
  ClickTab(1);
  EXPECT_EQ(Window->StatusText(), maker);
  EXPECT_TRUE(Percentage().isEmpty());

  // A second refused run brings the result text back, so that the click on the radio button is
  // tested apart from the change of tab.
  testing::MainWindowTest::AnswerBox(QMessageBox::No);
  Window->btnStartClick();
  Click(Button("RadioSaveToSameDir"));
  EXPECT_EQ(Window->StatusText(), maker);
}

}  // namespace
}  // namespace quillmere
