#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillmere {

// The About box: name, version, the about notice and the maker's mail and
// web links. It takes its texts each time it is activated, so it shows the
// language current at that moment. The widgets carry object names.
class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);

  // Shows a new box modally over parent; it is gone on return.
  static void showModal(QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void applyLanguage();

  QLabel* m_icon = nullptr;
  QLabel* m_name = nullptr;
  QLabel* m_version = nullptr;
  QPlainTextEdit* m_notice = nullptr;
  QLabel* m_emailLabel = nullptr;
  QLabel* m_emailLink = nullptr;
  QLabel* m_websiteLabel = nullptr;
  QLabel* m_websiteLink = nullptr;
  QPushButton* m_okButton = nullptr;
};

// The about notice with every line break (LF, CR or CR LF) made a CR LF pair.
QString aboutNoticeText();
QString withCrLfLineBreaks(const QString& text);

}  // namespace quillmere
