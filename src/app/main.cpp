#include "app/Unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillmere"));
  quillmere::TForm1 window;
  window.show();
  return QApplication::exec();
}
