#include <QStringList>

#include <cstdio>

#include "gui/Application.h"
#include "gui/CommandLine.h"
#include "gui/FileNameText.h"
#include "gui/MainWindow.h"
#include "gui/RunAndQuit.h"

namespace {

// The arguments as the names they are, also names whose bytes are no UTF-8.
QStringList arguments(int argc, char** argv) {
  QStringList given;
  for (int i = 1; i < argc; ++i) given << quillmere::fileNameText(argv[i]);
  return given;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before any window system is needed.
  if (const QString info = quillmere::CommandLine(arguments(argc, argv)).infoText();
      !info.isEmpty()) {
    std::fputs(info.toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
  }

  if (const QString error = quillmere::CommandLine(arguments(argc, argv)).optionError();
      !error.isEmpty()) {
    std::fputs(("quillmere: " + error + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    return 2;
  }

  quillmere::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillmere"));
  // Qt has taken its own options (-platform, -style ...) out of argv.
  quillmere::MainWindow window(quillmere::CommandLine(arguments(argc, argv)));
  window.show();
  quillmere::runAndQuitWhenAsked(window);
  return QApplication::exec();
}
