/*
 * Builds and runs the About box. The constructor creates the widgets once and fills in their
 * texts; showing or activating the window fills them in again through the same method, so the
 * language can change between the two. Clicks on the two link labels come back to the box as
 * callbacks, which pass the addresses on to the desktop.
 */
#include "about/UnitAbout.h"

#include "about/MakerAddresses.h"
#include "about/lmGetVersion.h"
#include "about/lmShellExecute.h"
#include "settings/MainForm.h"
#include "settings/uRCLanguage.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <utility>

namespace quillmere {

namespace {

constexpr QSize kDesignSize(350, 338);
constexpr int kIconSize = 33;

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression. The name must be Latin-1.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A label that works as a link: blue, underlined, a hand cursor, and a
// click that runs its handler.
class TLinkLabel : public QLabel {
 public:
  // The handler must hold a callable: calling an empty std::function throws
  // std::bad_function_call.
  TLinkLabel(QWidget* parent, std::function<void()> onClick)
      : QLabel(parent), OnClick(std::move(onClick)) {
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Only a left button released inside the label counts, so a user can press, drag off and let
    // go without opening the link. Both rect() and position() are in the label's own coordinates.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      OnClick();
    QLabel::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> OnClick;
};

// The program icon: the main window's, else the application's.
QIcon ProgramIcon() {
  if (const QWidget* mainForm = MainForm()) return mainForm->windowIcon();
  return QApplication::windowIcon();
}

}  // namespace

QString WithCrLfLineBreaks(const QString& text) {
  QString result;
  // Room for one added character in sixteen, 1700 for a text of 1600. It is only an estimate: the
  // string grows if there are more breaks.
  result.reserve(text.size() + text.size() / 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      result += QStringLiteral("\r\n");
      // Steps over the LF of a CR LF pair, which would otherwise count as a second break: CR LF LF
      // gives two pairs, not three.
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
    } else {
      result += c;
    }
  }
  return result;
}

QString AboutNoticeText() {
  return WithCrLfLineBreaks(LoadText(28));
}

TfrmAbout::TfrmAbout(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmAbout"));
  // Minimize only, no system menu and so no close button: OK leaves the box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinimizeButtonHint);
  // The order matters: FormActivate writes through the widget pointers, which are null until
  // CreateControls has run, and sizeHint() below should measure the box with its texts in place.
  CreateControls();
  FormActivate();
  // Takes the larger value in each direction: a hint of 400 by 300 gives 400 by 338.
  resize(kDesignSize.expandedTo(sizeHint()));
}

void TfrmAbout::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(8);

  // Created without a parent; addLayout below makes it part of the outer layout, which then owns
  // it.
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  Image1 = Named(new QLabel(this), "Image1");
  Image1->setFixedSize(kIconSize, kIconSize);
  Image1->setPixmap(ProgramIcon().pixmap(kIconSize, kIconSize));
  head->addWidget(Image1, 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  LabelAPPname = Named(new QLabel(this), "LabelAPPname");
  LabelAPPname->setWordWrap(true);
  QFont nameFont = LabelAPPname->font();
  nameFont.setBold(true);
  nameFont.setPixelSize(25);
  LabelAPPname->setFont(nameFont);
  // Qt has no application-workspace colour; the palette's dark grey is the
  // same shade on the common styles.
  QPalette nameColours = LabelAPPname->palette();
  nameColours.setColor(QPalette::WindowText, nameColours.color(QPalette::Dark));
  LabelAPPname->setPalette(nameColours);
  names->addWidget(LabelAPPname);
  Labelver = Named(new QLabel(this), "Labelver");
  names->addWidget(Labelver);
  head->addLayout(names, 1);
  layout->addLayout(head);

  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Memo1, 1);

  Panel1 = Named(new QFrame(this), "Panel1");
  auto* links = new QGridLayout(Panel1);
  links->setContentsMargins(0, 0, 0, 0);
  links->setHorizontalSpacing(8);
  LbEmail = Named(new QLabel(Panel1), "LbEmail");
  // The label is a descendant of the box and is destroyed with it, so the captured pointer does
  // not outlive its target.
  Label1 = Named(new TLinkLabel(Panel1, [this] { Label1Click(); }), "Label1");
  Label1->setText(SupportEmailAddress());
  Label1->setToolTip(QStringLiteral("请把您的意见、建议告诉作者"));
  LbWebsite = Named(new QLabel(Panel1), "LbWebsite");
  Label2 = Named(new TLinkLabel(Panel1, [this] { Label2Click(); }), "Label2");
  Label2->setText(MainSiteAddress());
  Label2->setToolTip(QStringLiteral("访问 Lumaret Soft 的网站"));
  links->addWidget(LbEmail, 0, 0);
  links->addWidget(Label1, 0, 1, Qt::AlignLeft);
  links->addWidget(LbWebsite, 1, 0);
  links->addWidget(Label2, 1, 1, Qt::AlignLeft);
  links->setColumnStretch(1, 1);
  layout->addWidget(Panel1);

  btnOK = Named(new QPushButton(this), "btnOK");
  btnOK->setDefault(true);
  btnOK->setMinimumSize(75, 25);
  layout->addWidget(btnOK, 0, Qt::AlignHCenter);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfrmAbout::event(QEvent* event) {
  // Activation also comes when the user returns from another window. The event still goes on to
  // QDialog, which needs it for its own handling.
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(event);
}

void TfrmAbout::showEvent(QShowEvent* event) {
  // A window can be shown without being activated, so the texts are refreshed here too.
  FormActivate();
  QDialog::showEvent(event);
}

// Replaces texts and adds nothing, so it can run any number of times.
void TfrmAbout::FormActivate() {
  LabelAPPname->setText(LoadText(29));
  // With version 2.1.3 build 45 this shows "v2.13 Build 45" after a leading space; the label stays
  // empty when no version block is found.
  Labelver->setText(GetFileVersionText(QCoreApplication::applicationFilePath(), true));
  LbEmail->setText(LoadText(52) + QLatin1Char(':'));
  LbWebsite->setText(LoadText(53) + QLatin1Char(':'));
  btnOK->setText(LoadText(46));
  setWindowTitle(LoadText(21) + QLatin1Char(' ') + LoadText(29));
  Memo1->setPlainText(AboutNoticeText());
}

void TfrmAbout::Label1Click() {
  // Whether a mail program took the link is not the box's concern.
  ShellExecuteFile(SuggestionsMailLink(), false);
}

// Opens the address the label shows, without the language folder that the Help menu's website
// command adds.
void TfrmAbout::Label2Click() {
  ShellExecuteFile(MainSiteAddress(), false);
}

void ShowAboutBox() {
  TfrmAbout box;
  // Has to come before exec(), which returns only once the box is closed.
  PlaceOverMainForm(&box);
  box.exec();
}

}  // namespace quillmere
