#include "about/lmGetVersion.h"
#include "app/Application.h"
#include "app/InfoOptions.h"
#include "app/Unit1.h"
#include "settings/PreferencesMgr.h"

#include <cstdio>

int main(int argc, char** argv) {
  // Answered before any window system is needed.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const QString self = QString::fromLocal8Bit(quillmere::RunningExecutablePath().c_str());
  if (const auto text = quillmere::InfoOptionText(
          arguments, quillmere::GetFileVersionText(self, true).toStdString())) {
    std::fputs(text->c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
  }

  quillmere::TApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillmere"));
  // Qt has taken its own options (-platform, -style ...) out of these.
  quillmere::TForm1 window(QCoreApplication::arguments().mid(1));
  window.show();
  return QApplication::exec();
}
