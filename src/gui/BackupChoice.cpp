/*
 * Adds a suffix box to a labelled row holding a list of backup kinds, and turns that box on or off
 * as the kind changes. One fixed array ties list positions to BackupControl values, for reading as
 * well as setting. The suffix label has no text until applyLanguage is called.
 */
#include "gui/BackupChoice.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "i18n/Text.h"

namespace quillmere {

namespace {

// The choices in their order on screen.
constexpr std::array<BackupControl, 4> kControls = {
    BackupControl::None, BackupControl::Simple, BackupControl::Numbered, BackupControl::Existing};

}  // namespace

BackupChoice::BackupChoice(QWidget* parent)
    : ChoiceRow(QStringLiteral("backupLabel"), QStringLiteral("backupChoice"),
                static_cast<int>(kControls.size()), parent),
      m_suffixLabel(new QLabel(this)),
      m_suffix(new QLineEdit(this)) {
  m_suffixLabel->setObjectName(QStringLiteral("backupSuffixLabel"));
  m_suffix->setObjectName(QStringLiteral("backupSuffixEdit"));
  m_suffixLabel->setBuddy(m_suffix);
  m_suffix->setMaximumWidth(m_suffix->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 10);
  // After the list, before the row's closing stretch.
  auto* row = static_cast<QBoxLayout*>(layout());
  // The row's last item stays last: with three items the label goes in at index 2, then, the count
  // now being four, the edit at 3.
  row->insertWidget(row->count() - 1, m_suffixLabel);
  row->insertWidget(row->count() - 1, m_suffix);
  connect(box(), &QComboBox::currentIndexChanged, this, &BackupChoice::updateSuffix);
  // The connection reports later changes only, so the starting choice is applied here.
  updateSuffix();
}

BackupControl BackupChoice::control() const {
  return currentValue(kControls);
}

void BackupChoice::setControl(BackupControl control) {
  setCurrentValue(kControls, control);
}

// Gives the text even while the box is disabled; control() tells whether it is used.
QString BackupChoice::suffix() const {
  return m_suffix->text();
}

void BackupChoice::setSuffix(const QString& suffix) {
  m_suffix->setText(suffix);
}

void BackupChoice::applyLanguage() {
  // These texts follow the order of kControls; a choice moved in one place only would appear under
  // another's name.
  setTexts(uiText(Text::BackupLabel),
           {uiText(Text::BackupNoneChoice), uiText(Text::BackupSimpleChoice),
            uiText(Text::BackupNumberedChoice), uiText(Text::BackupExistingChoice)},
           uiText(Text::BackupHint));
  m_suffixLabel->setText(uiText(Text::BackupSuffixLabel));
}

void BackupChoice::updateSuffix() {
  // Numbered backups have no suffix; existing ones may fall back to simple.
  const BackupControl chosen = control();
  const bool used = chosen == BackupControl::Simple || chosen == BackupControl::Existing;
  m_suffixLabel->setEnabled(used);
  m_suffix->setEnabled(used);
}

}  // namespace quillmere
