#pragma once

#include <QApplication>

namespace quillmere {

// The program's application object. The handlers of the windows report their
// own errors; an error that still reaches the event dispatch is shown by the
// same report here rather than ending the program.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quillmere
