#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quillmere {

// The panel at the window's foot: the run's percentage, the dry-run box, and
// Start, which gives way to Stop while a run is busy.
class RunPanel : public QFrame {
  Q_OBJECT

 public:
  explicit RunPanel(QWidget* parent = nullptr);

  QLabel* percentage() const { return m_percentage; }
  QCheckBox* dryRunBox() const { return m_dryRun; }
  QPushButton* startButton() const { return m_startButton; }
  QPushButton* stopButton() const { return m_stopButton; }

  void applyLanguage();

 private:
  QLabel* m_percentage;
  QCheckBox* m_dryRun;
  QPushButton* m_startButton;
  QPushButton* m_stopButton;
};

}  // namespace quillmere
