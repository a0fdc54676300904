/*
 * Lets the user save beside the sources or into a folder named in a box, which has a picker button
 * and a rebuild option tied to it. The widgets themselves hold the state: getters read them, and
 * setters raise the same signals as clicking or typing. Switching the choice first refreshes which
 * widgets are enabled, then emits changed(). The constructor sets no captions for the choices, so
 * applyLanguage() has to supply them.
 */
#include "gui/widgets/DestinationGroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

#include "gui/widgets/BlankText.h"
#include "gui/widgets/BrowseEdit.h"
#include "gui/widgets/FolderPicker.h"
#include "i18n/Text.h"

namespace quillmere {

DestinationGroup::DestinationGroup(int editMinimumWidth, int rebuildIndent, QWidget* parent)
    : QGroupBox(parent),
      m_sameFolder(new QRadioButton(this)),
      m_ownFolder(new QRadioButton(this)),
      m_folder(new BrowseEdit(this)),
      m_rebuild(new QCheckBox(this)) {
  setObjectName(QStringLiteral("destinationGroup"));
  m_sameFolder->setObjectName(QStringLiteral("sameFolderChoice"));
  m_ownFolder->setObjectName(QStringLiteral("ownFolderChoice"));
  m_folder->setObjectName(QStringLiteral("targetFolderEdit"));
  m_rebuild->setObjectName(QStringLiteral("rebuildStructureBox"));
  // The two choices stay exclusive even if the group gains other buttons.
  auto* choice = new QButtonGroup(this);
  choice->addButton(m_sameFolder);
  choice->addButton(m_ownFolder);
  // Checked before the signals are connected, so building the group emits no changed(); the
  // updateEnabled() that ends the constructor stands in for the missed toggle.
  m_sameFolder->setChecked(true);
  m_folder->setFixedHeight(24);
  m_folder->setMinimumWidth(editMinimumWidth);
  m_folder->setButtonCaptionVisible(true);
  m_rebuild->setChecked(true);

  auto* grid = new QGridLayout(this);
  grid->setVerticalSpacing(4);
  grid->addWidget(m_sameFolder, 0, 0, 1, 2);
  grid->addWidget(m_ownFolder, 1, 0);
  grid->addWidget(m_folder, 1, 1);
  // Indented under "This folder:", which it belongs to.
  auto* rebuildRow = new QHBoxLayout;
  rebuildRow->addSpacing(rebuildIndent);
  rebuildRow->addWidget(m_rebuild);
  rebuildRow->addStretch();
  grid->addLayout(rebuildRow, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  // A click on the choice already selected changes nothing and tells nothing.
  for (QRadioButton* button : {m_sameFolder, m_ownFolder})
    connect(button, &QRadioButton::toggled, this, [this](bool selected) {
      // A switch toggles both buttons, one off and one on; emitting for the one turned on gives
      // one changed() per switch.
      updateEnabled();
      if (selected) emit changed();
    });
  connect(m_folder, &QLineEdit::textChanged, this, &DestinationGroup::changed);
  connect(m_folder, &BrowseEdit::buttonClicked, this, &DestinationGroup::pickFolder);
  updateEnabled();
}

bool DestinationGroup::isSameFolderChosen() const {
  return m_sameFolder->isChecked();
}

// Checks the wanted button rather than unchecking the other, because an exclusive group does not
// let its checked button be unchecked.
void DestinationGroup::setSameFolderChosen(bool same) {
  (same ? m_sameFolder : m_ownFolder)->setChecked(true);
}

// The text as it stands, blanks included, even while the box is disabled; isSameFolderChosen()
// tells whether it applies.
QString DestinationGroup::targetFolder() const {
  return m_folder->text();
}

void DestinationGroup::setTargetFolder(const QString& folder) {
  m_folder->setText(folder);
}

bool DestinationGroup::rebuildsStructure() const {
  return m_rebuild->isChecked();
}

void DestinationGroup::setRebuildsStructure(bool rebuild) {
  m_rebuild->setChecked(rebuild);
}

void DestinationGroup::applyLanguage() {
  setTitle(uiText(Text::SaveResultsTitle));
  m_sameFolder->setText(uiText(Text::SameFolderChoice));
  m_ownFolder->setText(uiText(Text::OwnFolderChoice));
  m_rebuild->setText(uiText(Text::RebuildStructure));
}

void DestinationGroup::pickFolder() {
  FolderPickerOptions options;
  options.startFolder = m_folder->text();
  const QString folder = trimBlanks(quillmere::pickFolder(this, options));
  // An empty result, as after Cancel, keeps the old text. A different folder is reported twice:
  // through textChanged and by the emit below.
  if (!folder.isEmpty()) m_folder->setText(folder);
  emit changed();
}

void DestinationGroup::updateEnabled() {
  const bool ownFolder = !m_sameFolder->isChecked();
  m_rebuild->setEnabled(ownFolder);
  m_folder->setEnabled(ownFolder);
}

}  // namespace quillmere
