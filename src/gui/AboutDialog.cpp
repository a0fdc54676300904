#include "gui/AboutDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <functional>
#include <utility>

#include "gui/DesktopOpener.h"
#include "gui/ObjectName.h"
#include "gui/VersionText.h"
#include "gui/WebAddresses.h"
#include "i18n/Text.h"

namespace quillmere {

namespace {

constexpr QSize kDesignSize(350, 338);
constexpr int kIconSize = 33;

// A label that works as a link: in the palette's link colour, underlined, a
// hand cursor, and a click, Enter or Space that runs its handler; it takes
// focus with Tab like a button.
class LinkLabel : public QLabel {
 public:
  LinkLabel(QWidget* parent, std::function<void()> onClick)
      : QLabel(parent), m_onClick(std::move(onClick)) {
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    setForegroundRole(QPalette::Link);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      m_onClick();
    QLabel::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      m_onClick();
      return;
    }
    QLabel::keyPressEvent(event);
  }
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    // Where the keyboard is, as a button shows it.
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }

 private:
  std::function<void()> m_onClick;
};

// The program icon: the window's the box belongs to, else the application's.
QIcon iconFor(const QWidget* parent) {
  if (parent) return parent->window()->windowIcon();
  return QApplication::windowIcon();
}

}  // namespace

// CR LF, a lone CR and a lone LF each become one CR LF: "a\nb\r\nc" gives "a\r\nb\r\nc". Text that
// already has CR LF breaks comes out unchanged.
QString withCrLfLineBreaks(const QString& text) {
  QString result;
  // Room for one added byte in sixteen is only a first guess; the string still grows if there are
  // more lone breaks.
  result.reserve(text.size() + text.size() / 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      result += QStringLiteral("\r\n");
      // Steps over the LF of a pair, which would otherwise count as a second break.
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
    } else {
      result += c;
    }
  }
  return result;
}

QString aboutNoticeText() {
  return withCrLfLineBreaks(uiText(Text::AboutNotice));
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("aboutDialog"));
  // Minimize only, no system menu and so no close button: OK leaves the box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinimizeButtonHint);
  // The controls must exist before applyLanguage, which uses their pointers unchecked, and the
  // texts must be set before sizeHint below can account for them.
  createControls();
  applyLanguage();
  // The word-wrapped name would let a layout shrink the box until the notice
  // wraps at a few words; the box keeps its designed size.
  setMinimumSize(kDesignSize);
  // Takes the larger value in each direction: a hint of 400 by 300 gives 400 by 338, so long texts
  // can widen the box but short ones never shrink it.
  resize(kDesignSize.expandedTo(sizeHint()));
}

void AboutDialog::createControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(8);

  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  m_icon = named(new QLabel(this), "programIcon");
  m_icon->setFixedSize(kIconSize, kIconSize);
  m_icon->setPixmap(iconFor(parentWidget()).pixmap(kIconSize, kIconSize));
  head->addWidget(m_icon, 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  m_name = named(new QLabel(this), "programName");
  m_name->setWordWrap(true);
  QFont nameFont = m_name->font();
  nameFont.setBold(true);
  nameFont.setPixelSize(25);
  m_name->setFont(nameFont);
  names->addWidget(m_name);
  m_version = named(new QLabel(this), "versionLabel");
  names->addWidget(m_version);
  head->addLayout(names, 1);
  layout->addLayout(head);

  m_notice = named(new QPlainTextEdit(this), "noticeText");
  m_notice->setReadOnly(true);
  m_notice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(m_notice, 1);

  auto* linkPanel = named(new QFrame(this), "linkPanel");
  auto* links = new QGridLayout(linkPanel);
  links->setContentsMargins(0, 0, 0, 0);
  links->setHorizontalSpacing(8);
  m_emailLabel = named(new QLabel(linkPanel), "emailLabel");
  // Whether a mail program or browser took the link is not the box's concern.
  m_emailLink =
      named(new LinkLabel(linkPanel, [] { openLink(suggestionsMailLink(), LinkFailure::Ignore); }),
            "emailLink");
  m_emailLink->setText(supportEmailAddress());
  m_websiteLabel = named(new QLabel(linkPanel), "websiteLabel");
  m_websiteLink =
      named(new LinkLabel(linkPanel, [] { openLink(mainSiteAddress(), LinkFailure::Ignore); }),
            "websiteLink");
  m_websiteLink->setText(mainSiteAddress());
  // Alt and the label's letter reach its link, Enter opens it.
  m_emailLabel->setBuddy(m_emailLink);
  m_websiteLabel->setBuddy(m_websiteLink);
  links->addWidget(m_emailLabel, 0, 0);
  links->addWidget(m_emailLink, 0, 1, Qt::AlignLeft);
  links->addWidget(m_websiteLabel, 1, 0);
  links->addWidget(m_websiteLink, 1, 1, Qt::AlignLeft);
  links->setColumnStretch(1, 1);
  layout->addWidget(linkPanel);

  m_okButton = named(new QPushButton(this), "okButton");
  m_okButton->setDefault(true);
  m_okButton->setMinimumSize(75, 25);
  layout->addWidget(m_okButton, 0, Qt::AlignHCenter);
  connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}

bool AboutDialog::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) applyLanguage();
  return QDialog::event(event);
}

void AboutDialog::showEvent(QShowEvent* event) {
  // Runs before the base handler, so the texts are current when the box appears.
  applyLanguage();
  QDialog::showEvent(event);
}

void AboutDialog::applyLanguage() {
  m_name->setText(uiText(Text::ProductName));
  m_version->setText(programVersionText());
  m_emailLabel->setText(uiText(Text::EmailLabel) + QLatin1Char(':'));
  m_websiteLabel->setText(uiText(Text::WebsiteLabel) + QLatin1Char(':'));
  m_okButton->setText(uiText(Text::OkButton));
  m_emailLink->setToolTip(uiText(Text::EmailHint));
  m_websiteLink->setToolTip(uiText(Text::WebsiteHint));
  setWindowTitle(withoutMnemonic(uiText(Text::AboutCommand)) + QLatin1Char(' ') +
                 uiText(Text::ProductName));
  m_notice->setPlainText(aboutNoticeText());
}

// Blocks in exec until the box is closed. The result is dropped, so leaving with OK or Escape
// makes no difference to the caller, and the box is destroyed on return.
void AboutDialog::showModal(QWidget* parent) {
  AboutDialog box(parent);
  box.exec();
}

}  // namespace quillmere
