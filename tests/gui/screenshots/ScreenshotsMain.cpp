// Writes pictures of the main window in the three interface languages:
// quillmere_screenshots <folder>.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "gui/MainWindow.h"
#include "gui/RunController.h"
#include "gui/widgets/BrowseEdit.h"
#include "gui/widgets/LabeledBrowseEdit.h"

using quillmere::Language;

// Takes the still pictures first, then one of a real run on temporary pages. Returns 2 for a wrong
// call or a folder that cannot be made, 1 if any picture or page file failed, and 0 otherwise.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillmere_screenshots <folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Making "." creates the named folder itself with its parents, and also succeeds when it already
  // exists.
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "quillmere_screenshots: cannot make %s\n", argv[1]);
    return 2;
  }

  quillmere::MainWindow window;
  window.addSourceFiles({QStringLiteral("/home/user/Saved pages/news/index.htm"),
                         QStringLiteral("/home/user/Saved pages/news/World.html"),
                         QStringLiteral("/home/user/Saved pages/recipes/bread.htm")});
  // A fresh account's default is the pages' own folder; the pictures show a
  // destination folder.
  window.findChild<QRadioButton*>(QStringLiteral("ownFolderChoice"))->setChecked(true);
  window.findChild<quillmere::BrowseEdit*>(QStringLiteral("targetFolderEdit"))
      ->setText(QStringLiteral("/home/user/Clean pages"));
  window.findChild<quillmere::LabeledBrowseEdit*>(QStringLiteral("sourceFolderEdit"))
      ->setText(QStringLiteral("/home/user/Saved pages"));
  window.updateControlStates();
  window.show();

  // Pending events are handled first, so that layout and repainting after a language or tab change
  // are done before the window is grabbed. The result is 0 or 1, which lets callers add it to the
  // failure count.
  auto save = [&](const QString& name) {
    QApplication::processEvents();
    if (window.grab().save(folder.filePath(name))) return 0;
    std::fprintf(stderr, "quillmere_screenshots: cannot write %s\n", qPrintable(name));
    return 1;
  };
  const std::pair<Language, const char*> languages[] = {
      {Language::English, "main-window-en.png"},
      {Language::SimplifiedChinese, "main-window-zh_CN.png"},
      {Language::TraditionalChinese, "main-window-zh_TW.png"}};
  int failures = 0;
  for (const auto& [language, name] : languages) {
    window.switchLanguage(language);
    failures += save(QLatin1String(name));
  }
  // The folder page, in English.
  window.switchLanguage(Language::English);
  // The language loop ended in Traditional Chinese, so English is set again before this page is
  // shown.
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("sourceTabs"));
  tabs->setCurrentIndex(1);
  failures += save(QStringLiteral("main-window-folder-en.png"));

  // A run of five pages, held after the second so the picture shows it.
  const QTemporaryDir scratch;
  // This part really reads and writes files, so it works in a temporary folder that is removed
  // when main returns.
  const QDir pages(scratch.path());
  pages.mkpath(QStringLiteral("Saved pages"));
  QStringList files;
  for (const char* name : {"index.htm", "world.htm", "sport.htm", "weather.htm", "bread.htm"}) {
    // The file object ends with each pass of the loop, which closes the file and puts its content
    // on disk before the run reads it.
    QFile page(pages.filePath(QStringLiteral("Saved pages/") + QLatin1String(name)));
    if (!page.open(QIODevice::WriteOnly)) ++failures;
    page.write("<html><script>track()</script><p>text</p></html>\r\n");
    files << page.fileName();
  }
  tabs->setCurrentIndex(0);
  window.findChild<quillmere::BrowseEdit*>(QStringLiteral("targetFolderEdit"))
      ->setText(pages.filePath(QStringLiteral("Clean pages")));
  // The example paths from the first pictures are cleared, so the run gets just the five pages
  // written above.
  window.findChild<QAbstractButton*>(QStringLiteral("clearListButton"))->click();
  window.addSourceFiles(files);
  quillmere::RunController* run = window.runController();
  QObject::connect(&window, &quillmere::MainWindow::progressShown, &window,
                   [&](qint64 current, qint64) {
                     if (current != 2) return;
                     // The short delay lets the window settle after the report. The hold is
                     // released only once the picture is saved; without that call the run would
                     // stay before page 3, `finished` would not come and exec() would not return.
                     QTimer::singleShot(100, &window, [&] {
                       failures += save(QStringLiteral("main-window-running-en.png"));
                       run->releaseHold();
                     });
                   });
  QObject::connect(run, &quillmere::RunController::finished, &app, &QApplication::quit);
  // Both the hold and the connections must be in place before startRun(), or the run could pass
  // page 2 unseen.
  run->holdBeforeStartingPage(3);
  window.startRun();
  QApplication::exec();
  return failures == 0 ? 0 : 1;
}
