/*
 * Lets the user edit the stored defaults on four tabbed pages. The constructor builds the
 * controls, loads a Preferences store of the dialog's own, sets the captions and copies the values
 * into the controls with showSettings. Changes stay in the controls until editPreferences sees
 * that the dialog was accepted and calls storeSettings, which copies them back and saves. OK is
 * enabled only while the destination is usable, and updateControls keeps that up to date.
 */
#include "gui/PreferencesDialog.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <initializer_list>

#include "gui/BackupChoice.h"
#include "gui/FileNameText.h"
#include "gui/LineBreakChoice.h"
#include "gui/MessageBox.h"
#include "gui/RemoveKindsGroup.h"
#include "gui/SealingChoice.h"
#include "gui/StyleProtectionChoice.h"
#include "gui/widgets/BlankText.h"
#include "gui/widgets/DestinationGroup.h"
#include "gui/widgets/RadioGroup.h"
#include "i18n/Text.h"
#include "settings/Preferences.h"

namespace quillmere {

namespace {

// Both sizes are lower bounds that fitToCaptions may exceed. A button whose hint is 90 by 23
// becomes 90 by 25, and a dialog that needs 340 by 200 becomes 340 by 216.
constexpr QSize kDesignSize(316, 216);
constexpr QSize kButtonSize(75, 25);

// A page holding its controls at its top, one under the other.
QWidget* newPage(const char* name, std::initializer_list<QWidget*> controls) {
  // Has no parent yet; the tab widget takes the page over in addTab, and the layout makes the
  // controls its children.
  auto* page = new QWidget;
  page->setObjectName(QLatin1String(name));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(6, 8, 6, 8);
  for (QWidget* control : controls) layout->addWidget(control);
  // Takes up the spare height, so the controls stay together at the top.
  layout->addStretch();
  return page;
}

RadioGroup* newRadioGroup(const char* name, const char* itemPrefix, int count) {
  QStringList items;
  // Names the items by index: "language" with a count of 4 gives language0 to language3. The same
  // index is the number kept in the settings.
  for (int i = 0; i < count; ++i) items << QLatin1String(itemPrefix) + QString::number(i);
  auto* group = new RadioGroup(items);
  group->setObjectName(QLatin1String(name));
  return group;
}

}  // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("preferencesDialog"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  createControls();
  m_pages->setCurrentIndex(0);
  // The store has to be loaded before showSettings reads it.
  m_preferences = std::make_unique<Preferences>();
  m_preferences->load();
  applyLanguage();
  showSettings();
  // Called outright, since filling a control with the value it already has need not send a change
  // signal.
  updateControls();
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::createControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(7, 6, 7, 5);
  layout->setSpacing(5);

  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("pages"));
  // Every page caption in sight: the dialog widens rather than scroll its tabs.
  m_pages->tabBar()->setUsesScrollButtons(false);
  m_pages->tabBar()->setElideMode(Qt::ElideNone);
  layout->addWidget(m_pages, 1);

  m_processMethod = newRadioGroup("processMethodGroup", "processMethod", 2);
  // Tabs are added without captions. Their order here fixes the indexes 0 to 3 by which
  // applyLanguage names them, so a page put in between shifts the later ones.
  m_pages->addTab(newPage("sourcePage", {m_processMethod}), QString());
  m_destination = new DestinationGroup(177, 19);
  static_cast<QGridLayout*>(m_destination->layout())->setVerticalSpacing(6);
  // How pages are written goes with where they are written.
  m_lineBreaks = new LineBreakChoice;
  m_lineBreaks->layout()->setContentsMargins(8, 0, 0, 0);
  m_backups = new BackupChoice;
  m_backups->layout()->setContentsMargins(8, 0, 0, 0);
  QWidget* destinationPage = newPage("destinationPage", {m_destination, m_lineBreaks, m_backups});
  // Closer together than on the other pages, so the extra row does not make
  // this page, and with it the dialog, taller than the remove options need.
  destinationPage->layout()->setSpacing(4);
  destinationPage->layout()->setContentsMargins(6, 8, 6, 0);
  m_pages->addTab(destinationPage, QString());
  m_removeOptions =
      new RemoveKindsGroup({QStringLiteral("removeOption0"), QStringLiteral("removeOption1"),
                            QStringLiteral("removeOption2"), QStringLiteral("removeOption3")});
  m_removeOptions->setObjectName(QStringLiteral("removeOptionGroup"));
  m_sealing = new SealingChoice;
  m_styles = new StyleProtectionChoice;
  m_pages->addTab(newPage("removeOptionPage", {m_removeOptions, m_sealing, m_styles}), QString());
  m_language = newRadioGroup("languageGroup", "language", 4);
  m_pages->addTab(newPage("languagePage", {m_language}), QString());

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(2, 0, 0, 0);
  buttons->setSpacing(5);
  m_resetButton = new QPushButton(this);
  m_resetButton->setObjectName(QStringLiteral("resetButton"));
  m_okButton = new QPushButton(this);
  m_okButton->setObjectName(QStringLiteral("okButton"));
  // Makes Enter press OK, unless another button that takes Enter has the focus.
  m_okButton->setDefault(true);
  m_cancelButton = new QPushButton(this);
  m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
  buttons->addWidget(m_resetButton);
  buttons->addStretch();
  buttons->addWidget(m_okButton);
  buttons->addWidget(m_cancelButton);
  layout->addLayout(buttons);

  connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_resetButton, &QPushButton::clicked, this, &PreferencesDialog::resetToDefaults);
  // Typing decides OK as well, so a blank destination can never be saved.
  connect(m_destination, &DestinationGroup::changed, this, &PreferencesDialog::updateControls);
}

void PreferencesDialog::applyLanguage() {
  setWindowTitle(uiText(Text::PreferencesTitle));
  m_pages->setTabText(0, uiText(Text::SourcePage));
  m_processMethod->setTitle(uiText(Text::ProcessMethodTitle));
  // The texts follow the stored numbers: 0 for files, 1 for folder. Reordering them would change
  // the meaning of settings already saved.
  m_processMethod->setItemTexts({uiText(Text::ProcessByFiles), uiText(Text::ProcessByFolder)});
  m_pages->setTabText(1, uiText(Text::DestinationPage));
  m_destination->applyLanguage();
  m_lineBreaks->applyLanguage();
  m_backups->applyLanguage();
  m_pages->setTabText(2, uiText(Text::RemoveOptionPage));
  m_removeOptions->applyLanguage();
  m_sealing->applyLanguage();
  m_styles->applyLanguage();
  m_pages->setTabText(3, uiText(Text::LanguagesMenu));
  m_language->setTitle(uiText(Text::LanguageTitle));
  // Here too the position is the stored value, with the automatic choice at 0.
  m_language->setItemTexts({uiText(Text::AutomaticLanguage), uiText(Text::EnglishLanguage),
                            uiText(Text::SimplifiedChineseLanguage),
                            uiText(Text::TraditionalChineseLanguage)});
  m_okButton->setText(uiText(Text::OkButton));
  m_cancelButton->setText(uiText(Text::CancelButton));
  m_resetButton->setText(uiText(Text::ResetButton));
  // Last, because the sizes depend on the captions set above.
  fitToCaptions();
}

void PreferencesDialog::fitToCaptions() {
  // Fixed in size, but never so small that a caption is cut off.
  setMinimumSize(0, 0);
  // Lifts the limits that an earlier setFixedSize may have left, which would otherwise hold the
  // dialog to its old size.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Size hints are right only once the style and font have been applied, which Qt otherwise puts
  // off until the dialog is shown.
  ensurePolished();
  // A minimum size set on a control overrides its own hint, so the buttons'
  // design size only widens them.
  for (QPushButton* button : {m_resetButton, m_okButton, m_cancelButton})
    button->setMinimumSize(kButtonSize.expandedTo(button->sizeHint()));
  // Drops the layout's cached sizes and works them out again, so that the minimum size below
  // counts the new button sizes.
  layout()->invalidate();
  layout()->activate();
  setFixedSize(kDesignSize.expandedTo(minimumSizeHint()));
}

// Fills the controls from the store, both at the start and after a reset. It is the counterpart of
// storeSettings: a new setting needs a line in each, or it will not be shown or not be saved.
void PreferencesDialog::showSettings() {
  const PreferenceValues& stored = m_preferences->values;
  m_processMethod->setCheckedIndex(stored.processMethod);
  m_removeOptions->setKinds(removeKindsOfSetting(stored.removeMethod));
  m_sealing->setLevel(stored.sealing);
  m_styles->setProtection(stored.styles);
  m_language->setCheckedIndex(stored.languageId);
  // Selecting one choice clears the other and runs updateControls.
  m_destination->setSameFolderChosen(stored.saveToSameFolder);
  m_destination->setRebuildsStructure(stored.rebuildFolderStructure);
  m_destination->setTargetFolder(fileNameText(stored.targetFolder));
  m_lineBreaks->setKeepsLineBreaks(stored.keepLineBreaks);
  m_backups->setControl(stored.backups);
  m_backups->setSuffix(fileNameText(stored.backupSuffix));
}

void PreferencesDialog::updateControls() {
  // The folder matters only when pages are not saved to their own folder; a blank one is accepted
  // otherwise.
  m_okButton->setEnabled(m_destination->isSameFolderChosen() ||
                         !isBlank(m_destination->targetFolder()));
}

void PreferencesDialog::storeSettings() {
  // Written into the values that were loaded, so a setting without a control in this dialog keeps
  // its value when the file is saved.
  PreferenceValues& stored = m_preferences->values;
  stored.processMethod = m_processMethod->checkedIndex();
  stored.saveToSameFolder = m_destination->isSameFolderChosen();
  stored.rebuildFolderStructure = m_destination->rebuildsStructure();
  // Turns the text back into the stored form, as fileNameText did the other way in showSettings;
  // the backup suffix goes the same way.
  stored.targetFolder = fileNameBytes(m_destination->targetFolder());
  stored.removeMethod = settingOfRemoveKinds(m_removeOptions->kinds());
  stored.sealing = m_sealing->level();
  stored.styles = m_styles->protection();
  stored.languageId = m_language->checkedIndex();
  stored.keepLineBreaks = m_lineBreaks->keepsLineBreaks();
  stored.backups = m_backups->control();
  stored.backupSuffix = fileNameBytes(m_backups->suffix());
  m_preferences->save();
}

void PreferencesDialog::resetToDefaults() {
  // Yes is the default button, so Enter confirms the reset.
  if (MessageBox::question(this, uiText(Text::ResetQuestion), QMessageBox::Yes) != QMessageBox::Yes)
    return;
  // Only the dialog changes; the file gets the defaults if the user saves.
  m_preferences->resetToDefaults();
  // Brings the defaults into the controls, from which storeSettings will read them; Cancel still
  // discards them.
  showSettings();
}

bool PreferencesDialog::editPreferences(QWidget* parent) {
  PreferencesDialog dialog(parent);
  // Cancel, Esc and the close button all end here, with the file untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog is hidden by now but still exists, so its controls can be read. If saving throws,
  // the dialog is destroyed on the way out and the caller gets the exception in place of a result.
  dialog.storeSettings();
  return true;
}

}  // namespace quillmere
