#pragma once

#include <QDialog>

class QLabel;
class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace quillmere {

// The About box: name, version, the about notice and the maker's mail and
// web links. It takes its texts each time it is activated, so it shows the
// language current at that moment. The widgets carry their field names as
// object names.
class TfrmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmAbout(QWidget* owner = nullptr);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void FormActivate();
  void Label1Click();
  void Label2Click();

  QLabel* Image1 = nullptr;
  QLabel* LabelAPPname = nullptr;
  QLabel* Labelver = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* LbEmail = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* LbWebsite = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* btnOK = nullptr;
};

// Text 28 with every line break (LF, CR or CR LF) made a CR LF pair.
QString AboutNoticeText();
QString WithCrLfLineBreaks(const QString& text);

// Shows a new About box modally over the main window; it is gone on return.
void ShowAboutBox();

}  // namespace quillmere
