// Writes pictures of the main window in the three interface languages:
// quillmere_screenshots <folder>.
#include "app/Unit1.h"
#include "controls/ButtonEdit.h"
#include "controls/LabeledButtonEdit.h"
#include "settings/uRCLanguage.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillmere_screenshots <folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "quillmere_screenshots: cannot make %s\n", argv[1]);
    return 2;
  }

  quillmere::TForm1 window;
  window.AddSourceFiles({QStringLiteral("/home/user/Saved pages/news/index.htm"),
                         QStringLiteral("/home/user/Saved pages/news/World.html"),
                         QStringLiteral("/home/user/Saved pages/recipes/bread.htm")});
  window.findChild<quillmere::TlmButtonEdit*>(QStringLiteral("lmButtonEditOut"))
      ->setText(QStringLiteral("/home/user/Clean pages"));
  window.findChild<quillmere::TlmLabeledButtonEdit*>(QStringLiteral("lmLabeledButtonEditIn"))
      ->setText(QStringLiteral("/home/user/Saved pages"));
  window.UpdateControlStates();
  window.show();

  const std::pair<std::uint8_t, const char*> languages[] = {
      {quillmere::LanguageEnglish, "main-window-en.png"},
      {quillmere::LanguageChineseSimp, "main-window-zh_CN.png"},
      {quillmere::LanguageChineseTrad, "main-window-zh_TW.png"}};
  int failures = 0;
  for (const auto& [language, name] : languages) {
    window.SwitchLanguage(language);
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
  return failures == 0 ? 0 : 1;
}
