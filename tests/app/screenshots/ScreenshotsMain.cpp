// Writes pictures of the main window in the three interface languages:
// quillmere_screenshots <folder>.
#include "app/RunGate.h"
#include "app/Unit1.h"
#include "controls/ButtonEdit.h"
#include "controls/LabeledButtonEdit.h"
#include "settings/uRCLanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

// Returns 0 when the pictures were written, 1 when a step failed, and 2 when the arguments are
// wrong or the folder cannot be made. A failed picture is counted and the remaining ones are still
// tried.
int main(int argc, char** argv) {
  // Comes before the argument check because QApplication takes the options it knows, such as
  // -platform, out of argc and argv.
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillmere_screenshots <folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Makes the folder itself along with its missing parents, and succeeds if it is already there.
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "quillmere_screenshots: cannot make %s\n", argv[1]);
    return 2;
  }

  quillmere::TForm1 window;
  // Sample names to fill the list for the still pictures. No run is started with them; the list is
  // cleared before the real one.
  window.AddSourceFiles({QStringLiteral("/home/user/Saved pages/news/index.htm"),
                         QStringLiteral("/home/user/Saved pages/news/World.html"),
                         QStringLiteral("/home/user/Saved pages/recipes/bread.htm")});
  window.findChild<quillmere::TlmButtonEdit*>(QStringLiteral("lmButtonEditOut"))
      ->setText(QStringLiteral("/home/user/Clean pages"));
  // A fresh account's default is the pages' own folder; the pictures show a
  // destination folder.
  window.findChild<QRadioButton*>(QStringLiteral("RadioSaveToUserDefinedDir"))->setChecked(true);
  window.findChild<quillmere::TlmLabeledButtonEdit*>(QStringLiteral("lmLabeledButtonEditIn"))
      ->setText(QStringLiteral("/home/user/Saved pages"));
  // The values above were set from code, so the controls are brought in line with them before the
  // first picture.
  window.UpdateControlStates();
  window.show();

  const std::pair<std::uint8_t, const char*> languages[] = {
      {quillmere::LanguageEnglish, "main-window-en.png"},
      {quillmere::LanguageChineseSimp, "main-window-zh_CN.png"},
      {quillmere::LanguageChineseTrad, "main-window-zh_TW.png"}};
  int failures = 0;
  for (const auto& [language, name] : languages) {
    window.SwitchLanguage(language);
    // Lets pending layout and paint events finish, so the picture shows the new language.
    QApplication::processEvents();
    const QString file = folder.filePath(QLatin1String(name));
    if (!window.grab().save(file)) {
      std::fprintf(stderr, "quillmere_screenshots: cannot write %s\n", qPrintable(file));
      ++failures;
    }
  }
  // The folder page, in English.
  window.SwitchLanguage(quillmere::LanguageEnglish);
  window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
  QApplication::processEvents();
  if (!window.grab().save(folder.filePath(QStringLiteral("main-window-folder-en.png")))) ++failures;

  // A run of five pages, held after the second so the picture shows it.
  const QTemporaryDir scratch;
  const QDir pages(scratch.path());
  QStringList files;
  for (const char* name : {"index.htm", "world.htm", "sport.htm", "weather.htm", "bread.htm"}) {
    pages.mkpath(QStringLiteral("Saved pages"));
    QFile page(pages.filePath(QStringLiteral("Saved pages/") + QLatin1String(name)));
    if (!page.open(QIODevice::WriteOnly)) ++failures;
    page.write("<html><script>track()</script><p>text</p></html>\r\n");
    files << page.fileName();
  }
  // The folder page is still in front from the last picture, while the run works on the list of
  // files.
  window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
  window.findChild<quillmere::TlmButtonEdit*>(QStringLiteral("lmButtonEditOut"))
      ->setText(pages.filePath(QStringLiteral("Clean pages")));
  auto* clear = window.findChild<QAbstractButton*>(QStringLiteral("btnClear"));
  // Must come before the new files are added, otherwise the sample names would be part of the run.
  clear->click();
  window.AddSourceFiles(files);
  // Declared outside the callback so that the hold outlasts it and the timer can drop it.
  std::unique_ptr<quillmere::TRunHold> hold;
  QObject::connect(
      &window, &quillmere::TForm1::ProgressShown, &window, [&](qint64 current, qint64) {
        if (current != 2) return;
        hold = std::make_unique<quillmere::TRunHold>();
        // The run waits while the event loop goes on, which gives the window a tenth of a second
        // to paint its progress before the picture is taken.
        QTimer::singleShot(100, &window, [&] {
          if (!window.grab().save(folder.filePath(QStringLiteral("main-window-running-en.png"))))
            ++failures;
          // Without this the run would never resume and the call below would not return.
          hold.reset();
        });
      });
  // Returns when the run is over, so a failure to save the running picture is already counted in
  // the exit code.
  window.btnStartClick();
  return failures == 0 ? 0 : 1;
}
