/*
 * Checks which controls of the idle main window are usable and what its status line says as the
 * user changes tabs, choices and fields. The tests act through clicks and key strokes from the
 * window fixture, so the signals behind the controls do the updating and not a direct call. Where
 * a run would ask a question, the answer is arranged before the run is started.
 */
#include "MainWindowFixture.h"

#include "gui/BuildConfig.h"

#include <QCheckBox>
#include <QRadioButton>

namespace quillmere {
namespace {

using ControlStatesTest = test::MainWindowTest;

// Start needs both something to clean and somewhere to put it. On page 0 the listed files count,
// on page 1 only an existing source folder. The destination must hold more than blanks unless the
// pages go into their own folder.
TEST_F(ControlStatesTest, StartFollowsPageSourceAndDestination) {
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
  // "folder page, no source" has a file in the list all the same: it proves that the list of the
  // other page does not enable Start.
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
  // Writing the page also gives the cases their existing folder "site", and the page itself serves
  // as the source that is a file.
  const QString page = writePage(QStringLiteral("site/a.htm"));
  for (const Case& c : cases) {
    // One window serves all cases, so each one first clears the list and then sets every input
    // anew; a leftover from the case before could enable Start wrongly.
    click(button("clearListButton"));
    if (c.files) m_window->addSourceFiles({page});
    sourceFolder()->setText(c.source == Source::Folder ? path(QStringLiteral("site"))
                            : c.source == Source::File ? page
                                                       : QString());
    click(button(c.sameFolder ? "sameFolderChoice" : "ownFolderChoice"));
    clickTab(c.page);
    typeDestination(QString::fromLatin1(c.destination));
    EXPECT_EQ(button("startButton")->isEnabled(), c.start) << c.name;
    EXPECT_TRUE(button("startButton")->isVisible()) << c.name;
    EXPECT_FALSE(button("stopButton")->isVisible()) << c.name;
    EXPECT_EQ(destination()->isEnabled(), !c.sameFolder) << c.name;
    EXPECT_EQ(button("rebuildStructureBox")->isEnabled(), !c.sameFolder) << c.name;
  }
}

TEST_F(ControlStatesTest, TypingTheDestinationReevaluatesStart) {
  m_window->addSourceFiles({writePage(QStringLiteral("a.htm"))});
  click(button("ownFolderChoice"));
  typeDestination(QStringLiteral("/o"));
  EXPECT_TRUE(button("startButton")->isEnabled());
  // Two key strokes take "/o" back to an empty field, so Start must react to each edit and not
  // only when the field loses focus.
  QTest::keyClick(destination(), Qt::Key_Backspace);
  QTest::keyClick(destination(), Qt::Key_Backspace);
  EXPECT_FALSE(button("startButton")->isEnabled());
}

TEST_F(ControlStatesTest, ClicksInTheIdleStateBringBackTheMakerLine) {
  const QString maker =
      QStringLiteral("Lumaret Soft http://") + QString::fromUtf8(build::kWebHost).toLower();
  EXPECT_EQ(m_window->statusText(), maker);
  // A run given up at the overwrite question leaves a status text.
  m_window->addSourceFiles({writePage(QStringLiteral("a.htm"))});
  click(button("sameFolderChoice"));
  // The answer is set up first because the question box is modal: runToEnd would otherwise wait
  // for a reply that nobody gives.
  test::MainWindowTest::answerBox(QMessageBox::No);
  runToEnd();
  EXPECT_EQ(m_window->statusText(), QStringLiteral("Cancelled: nothing was written."));
  clickTab(1);
  EXPECT_EQ(m_window->statusText(), maker);
  EXPECT_TRUE(percentage().isEmpty());

  clickTab(0);
  // The tab click has already restored the maker line, so a second cancelled run replaces it
  // again; only then does the click on the destination choice prove anything.
  test::MainWindowTest::answerBox(QMessageBox::No);
  runToEnd();
  click(button("ownFolderChoice"));
  EXPECT_EQ(m_window->statusText(), maker);
}

}  // namespace
}  // namespace quillmere
