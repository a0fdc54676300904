/*
 * Drives the main window through real runs and checks which source and target folders reach the
 * settings file, the next window and the menus of the two recent-folder buttons. The fixture's
 * helpers fill the boxes, run to the end and open the window again. What was stored is read back
 * with RecentFolders::load, while what is offered is read with openMenu, which watches for the
 * popup from a timer because the click that opens it may not return before the menu closes.
 */
#include "MainWindowFixture.h"

#include <QMenu>
#include <QTimer>

#include <filesystem>

#include "gui/widgets/RecentFolderButton.h"
#include "settings/RecentFolders.h"

namespace quillmere {
namespace {

class RecentFoldersTest : public test::MainWindowTest {
 protected:
  RecentFolderButton* recentSources() const {
    return find<RecentFolderButton>("recentSourceFoldersButton");
  }
  RecentFolderButton* recentTargets() const {
    return find<RecentFolderButton>("recentTargetFoldersButton");
  }

  // Clicks the button and, once its menu shows, reads its entries and
  // triggers the one at `choose` (none: -1) before closing it.
  QStringList openMenu(RecentFolderButton* button, int choose = -1) const {
    QStringList entries;
    bool shown = false;
    auto* timer = new QTimer(m_window.get());
    // Polled every 5 ms, and started before the click: until the menu is up there is no active
    // popup, and the slot just returns and tries again.
    QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      timer->stop();
      shown = true;
      const QList<QAction*> actions = menu->actions();
      // A disabled entry is given in parentheses, so a placeholder cannot be mistaken for a
      // folder; an enabled one is given by its tooltip, which the tests compare with the full
      // path.
      for (QAction* action : actions)
        entries << (action->isEnabled()
                        ? action->toolTip()
                        : QStringLiteral("(") + action->text() + QStringLiteral(")"));
      // The index counts disabled entries too and must be within the menu. The action is triggered
      // while the menu is still open.
      if (choose >= 0) actions.at(choose)->trigger();
      menu->close();
    });
    timer->start(5);
    click(button);
    // On failure the macro returns from the function it stands in, which has to be void. The
    // lambda gives it one, so openMenu can return a list and still reaches the delete after a
    // timeout.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(shown, 10000); }();
    // The slot writes to locals of this function, so the timer must be gone before they are.
    delete timer;
    return entries;
  }

  // A folder run from source into target, Start pressed and waited for.
  void runFolder(const QString& source, const QString& target) const {
    clickTab(1);
    sourceFolder()->setText(source);
    typeDestination(target);
    runToEnd();
  }
};

TEST_F(RecentFoldersTest, ARunsFoldersAreStoredAndTheNextWindowOpensWithThem) {
  // Blanks and a name that is not ASCII, through the real settings file.
  const QString site = path(QStringLiteral("my site 网页"));
  writePage(QStringLiteral("my site 网页/a.htm"));
  const QString out = path(QStringLiteral("clean out"));
  runFolder(site, out);
  ASSERT_TRUE(QFileInfo::exists(out + QStringLiteral("/my site 网页/a.htm")));

  RecentFolders stored;
  stored.load(settingsFile());
  EXPECT_EQ(stored.sources, std::vector<std::string>{site.toStdString()});
  EXPECT_EQ(stored.targets, std::vector<std::string>{out.toStdString()});

  // The lists are saved after the plain settings are written, so the new window finds two
  // destinations that disagree: /default and the stored out.
  writeSettings("LanguageID=1\r\nSaveTotheSameDir=0\r\nUserDefinedTargetPath=/default\r\n");
  stored.save(settingsFile());
  open();
  EXPECT_EQ(sourceFolder()->text(), site);
  // The last destination wins over the default of Preferences.
  EXPECT_EQ(destination()->text(), out);
  EXPECT_EQ(recentSources()->folders(), QStringList{site});
  EXPECT_EQ(recentTargets()->folders(), QStringList{out});
}

TEST_F(RecentFoldersTest, AFileWithoutTheListsOpensAsBefore) {
  writeSettings("LanguageID=1\r\nSaveTotheSameDir=0\r\nUserDefinedTargetPath=/default\r\n");
  open();
  EXPECT_TRUE(sourceFolder()->text().isEmpty());
  EXPECT_EQ(destination()->text(), QStringLiteral("/default"));
  EXPECT_EQ(openMenu(recentSources()), QStringList{QStringLiteral("(No recent folders)")});
}

TEST_F(RecentFoldersTest, TheMenuOffersTheNewestFirstLeavesOutMissingFoldersAndFillsTheBox) {
  const QString first = path(QStringLiteral("first"));
  const QString second = path(QStringLiteral("second"));
  const QString gone = path(QStringLiteral("gone"));
  writePage(QStringLiteral("first/a.htm"));
  writePage(QStringLiteral("second/b.htm"));
  writePage(QStringLiteral("gone/c.htm"));
  // The four runs leave the sources as first, second, gone and the targets as out1, out2, since
  // out1 was used again last.
  runFolder(gone, path(QStringLiteral("out1")));
  runFolder(first, path(QStringLiteral("out1")));
  runFolder(second, path(QStringLiteral("out2")));
  // Run again: listed once, first.
  runFolder(first, path(QStringLiteral("out1")));
  // Removed only after its run, so the folder is in the stored list but no longer on the disk.
  std::filesystem::remove_all(gone.toStdString());

  EXPECT_EQ(openMenu(recentSources()), (QStringList{first, second}));
  EXPECT_EQ(openMenu(recentTargets()),
            (QStringList{path(QStringLiteral("out1")), path(QStringLiteral("out2"))}));

  // Choosing fills the box, which decides Start as typing would.
  openMenu(recentSources(), 1);
  EXPECT_EQ(sourceFolder()->text(), second);
  openMenu(recentTargets(), 1);
  EXPECT_EQ(destination()->text(), path(QStringLiteral("out2")));
  EXPECT_TRUE(button("startButton")->isEnabled());
}

TEST_F(RecentFoldersTest, InPlaceRunsStoreNoDestinationAndTheButtonFollowsTheChoice) {
  writePage(QStringLiteral("site/a.htm"));
  clickTab(1);
  sourceFolder()->setText(path(QStringLiteral("site")));
  click(button("sameFolderChoice"));
  EXPECT_FALSE(recentTargets()->isEnabled());
  // Set up before the run, because an in-place run asks before it replaces the sources.
  answerBox(QMessageBox::Yes);
  runToEnd();
  RecentFolders stored;
  stored.load(settingsFile());
  EXPECT_EQ(stored.sources, std::vector<std::string>{path(QStringLiteral("site")).toStdString()});
  EXPECT_TRUE(stored.targets.empty());
  click(button("ownFolderChoice"));
  EXPECT_TRUE(recentTargets()->isEnabled());
}

}  // namespace
}  // namespace quillmere
