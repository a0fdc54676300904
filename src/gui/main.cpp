#include <QStringList>

#include <cstdio>

#include "gui/Application.h"
#include "gui/CommandLine.h"
#include "gui/MainWindow.h"

int main(int argc, char** argv) {
  // Answered before any window system is needed.
  QStringList given;
  for (int i = 1; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
  if (const QString info = quillmere::CommandLine(given).infoText(); !info.isEmpty()) {
    std::fputs(info.toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
  }

  quillmere::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillmere"));
  // Qt has taken its own options (-platform, -style ...) out of these.
  quillmere::MainWindow window(quillmere::CommandLine(QCoreApplication::arguments().mid(1)));
  window.show();
  return QApplication::exec();
}
