/*
 * Offers two exclusive radio buttons in a row, keeping line breaks or making them CR LF, and
 * reports the choice as one boolean. The texts stay empty until applyLanguage() is called, which a
 * change of language needs again.
 */
#include "gui/LineBreakChoice.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include "i18n/Text.h"

namespace quillmere {

LineBreakChoice::LineBreakChoice(QWidget* parent)
    : QWidget(parent),
      m_label(new QLabel(this)),
      m_keep(new QRadioButton(this)),
      m_crLf(new QRadioButton(this)) {
  setObjectName(QStringLiteral("lineBreakChoice"));
  m_label->setObjectName(QStringLiteral("lineBreaksLabel"));
  m_keep->setObjectName(QStringLiteral("keepLineBreaksChoice"));
  m_crLf->setObjectName(QStringLiteral("crLfLineBreaksChoice"));
  // Exclusive on their own, whatever else shares the parent.
  auto* choice = new QButtonGroup(this);
  choice->addButton(m_keep);
  choice->addButton(m_crLf);
  // One button is checked from the start, so the group is never without a choice.
  m_crLf->setChecked(true);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(m_label);
  row->addWidget(m_keep);
  row->addWidget(m_crLf);
  row->addStretch();
}

bool LineBreakChoice::keepsLineBreaks() const {
  return m_keep->isChecked();
}

// The wanted button is checked rather than the other unchecked, since an exclusive group ignores
// unchecking its current button.
void LineBreakChoice::setKeepsLineBreaks(bool keep) {
  (keep ? m_keep : m_crLf)->setChecked(true);
}

void LineBreakChoice::applyLanguage() {
  m_label->setText(uiText(Text::LineBreaksLabel));
  m_keep->setText(uiText(Text::KeepLineBreaksChoice));
  m_crLf->setText(uiText(Text::CrLfLineBreaksChoice));
}

}  // namespace quillmere
