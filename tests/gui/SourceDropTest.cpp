/*
 * Drops files, folders, web addresses and text on the window and checks where they end up. A drop
 * is played as the three events of a real drag, and its outcome is read from the event as well as
 * from the tabs, the file list and the folder field. One folder fills the folder page, and pages
 * and archives join the file list. A mixture or anything else is refused as a whole, with a status
 * message and no change to the sources.
 */
#include "MainWindowFixture.h"

#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include "gui/SourceDrop.h"

namespace quillmere {
namespace {

class SourceDropTest : public test::MainWindowTest {
 protected:
  // Drags data over the window and drops it at the centre of the source
  // area, through the window system's window as a desktop delivers it; the
  // drop's result: accepted or not.
  bool drop(const QMimeData& data) const {
    QWidget* over = find<QWidget>("sourceTabs");
    // The events go to the top-level window, so the centre of the tabs is translated into its
    // coordinates first.
    const QPointF at = over->mapTo(m_window.get(), over->rect().center());
    QWindow* window = m_window->windowHandle();
    // The order matters: Qt passes a drop on to a widget just when that widget has accepted the
    // drag on entering.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    return dropped.isAccepted();
  }

  static void setFiles(QMimeData& data, const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
  }

  bool isByFolder() const { return find<QTabWidget>("sourceTabs")->currentIndex() == 1; }
};

TEST_F(SourceDropTest, ADroppedFolderBecomesTheSourceFolder) {
  // With a destination given, the source folder is all that is still needed, so an enabled Start
  // button shows that the drop supplied it.
  typeDestination(path(QStringLiteral("out")));
  // Blanks and a name that is not ASCII, as file managers send them.
  for (const char* name : {"my saved site", "网页 存档"}) {
    const QString folder = path(QString::fromUtf8(name));
    writePage(QString::fromUtf8(name) + QStringLiteral("/a.htm"));
    QMimeData data;
    setFiles(data, {folder});
    EXPECT_TRUE(drop(data)) << name;
    EXPECT_TRUE(isByFolder()) << name;
    EXPECT_EQ(sourceFolder()->text(), folder) << name;
    EXPECT_TRUE(button("startButton")->isEnabled()) << name;
  }
}

TEST_F(SourceDropTest, DroppedPagesAndArchivesJoinTheFileList) {
  // Begins on the folder page, so the drop itself has to switch to the file list.
  clickTab(1);
  const QStringList first = {writePage(QStringLiteral("in/my page.htm")),
                             writePage(QStringLiteral("in/页面.HTML"))};
  const QString archive = path(QStringLiteral("in/crawl.warc.gz"));
  // Plain text under an archive's name: the drop is accepted without the content being valid gzip.
  test::writeFile(archive.toStdString(), "not read before the run");
  QMimeData data;
  setFiles(data, first);
  EXPECT_TRUE(drop(data));
  EXPECT_FALSE(isByFolder());
  // A second drop adds to the list; a page dropped again is listed once.
  QMimeData more;
  setFiles(more, {archive, first.front()});
  EXPECT_TRUE(drop(more));
  // Two pages and then an archive with one of those pages again: four items dropped, three listed.
  // Both sides are sorted, so the order in the list is left open.
  QStringList expected = first + QStringList{archive};
  expected.sort();
  QStringList listed = m_window->files().items();
  listed.sort();
  EXPECT_EQ(listed, expected);
}

TEST_F(SourceDropTest, AnythingElseIsRefusedWholeWithAStatusMessage) {
  const QString page = writePage(QStringLiteral("in/a.htm"));
  const QString notes = path(QStringLiteral("in/notes.txt"));
  test::writeFile(notes.toStdString(), "notes");
  const QString folderNamedLikeAPage = path(QStringLiteral("in/old.htm"));
  // Makes in/old.htm a folder, so its name alone would pass for a page.
  writePage(QStringLiteral("in/old.htm/b.htm"));
  writePage(QStringLiteral("second/c.htm"));
  struct Case {
    const char* name;
    std::function<void(QMimeData&)> fill;
  };
  // Several cases hold a valid page beside something unfit, to show that the good part is not
  // taken on its own. The plain text is the path of an existing page, yet it comes as text and not
  // as a file URL.
  const Case cases[] = {
      {"a file that is not a page", [&](QMimeData& d) { setFiles(d, {notes}); }},
      {"pages with one other file",
       [&](QMimeData& d) {
         setFiles(d, {page, notes});
       }},
      {"two folders",
       [&](QMimeData& d) {
         setFiles(d, {path(QStringLiteral("in")), path(QStringLiteral("second"))});
       }},
      {"a folder and a page",
       [&](QMimeData& d) {
         setFiles(d, {path(QStringLiteral("second")), page});
       }},
      {"a folder named like a page among pages",
       [&](QMimeData& d) {
         setFiles(d, {page, folderNamedLikeAPage});
       }},
      {"a web address",
       [&](QMimeData& d) { d.setUrls({QUrl(QStringLiteral("https://example.org/a.htm"))}); }},
      {"plain text", [&](QMimeData& d) { d.setText(page); }},
  };
  for (const Case& c : cases) {
    m_window->updateControlStates();
    QMimeData data;
    c.fill(data);
    EXPECT_FALSE(drop(data)) << c.name;
    EXPECT_EQ(m_window->statusText(), uiText(Text::DropRefused)) << c.name;
    EXPECT_TRUE(m_window->files().isEmpty()) << c.name;
    EXPECT_TRUE(sourceFolder()->text().isEmpty()) << c.name;
    EXPECT_FALSE(isByFolder()) << c.name;
  }
}

}  // namespace
}  // namespace quillmere
