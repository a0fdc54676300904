/*
 * Builds the preferences dialog and moves settings between its widgets and a TPreferencesMgr of
 * its own. The constructor first creates the widgets without captions, then loads the store and
 * fills in texts, values and enabled states. ShowSettings copies from the store to the widgets and
 * StoreSettings copies back, with radio item ids serving directly as the stored numbers. Edits
 * live in the widgets alone until ShowPreferencesDialog sees IdOk and calls StoreSettings.
 * UpdateControls derives what is enabled from the current choice and folder text, so handlers
 * simply run it again.
 */
#include "settings/frmPreferencesDlg.h"

#include "controls/ButtonEdit.h"
#include "controls/lmPBSelectDir.h"
#include "core/Blank.h"
#include "settings/MainForm.h"
#include "settings/PreferencesMgr.h"
#include "settings/lmMsgbox.h"
#include "settings/uRCLanguage.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <initializer_list>
#include <string>

namespace quillmere {

namespace {

// Both sizes are lower bounds: FitToCaptions grows them where captions need more room.
constexpr QSize kDesignSize(316, 216);
constexpr QSize kButtonSize(75, 25);

template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// A radio group: a framed column of exclusive items numbered from 0.
QGroupBox* NewRadioGroup(QWidget* page, const QString& name, int count, QButtonGroup*& items) {
  // The items come back through a QButtonGroup owned by the frame, so the caller deletes neither.
  // count must be at least 1, since item 0 is selected at the end.
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(6, 8, 6, 8);
  auto* group = Named(new QGroupBox(page), name);
  pageLayout->addWidget(group);
  pageLayout->addStretch();
  auto* column = new QVBoxLayout(group);
  column->setSpacing(4);
  items = new QButtonGroup(group);
  for (int i = 0; i < count; ++i) {
    auto* item = Named(new QRadioButton(group), name + QStringLiteral("Item") + QString::number(i));
    // The explicit id makes checkedId return the item's position, which is the number
    // StoreSettings saves. Ids that Qt assigns itself are negative.
    items->addButton(item, i);
    column->addWidget(item);
  }
  // With one item selected from the start, the exclusive group keeps a selection and checkedId
  // does not return -1.
  items->button(0)->setChecked(true);
  return group;
}

// Texts go to items by position: {9, 63, 10, 11} gives item 2 text 10. The list must not be longer
// than the group, because button() returns null past its last id.
void SetItemTexts(QButtonGroup* items, std::initializer_list<int> textIndexes) {
  int id = 0;
  for (const int index : textIndexes) items->button(id++)->setText(LoadText(index));
}

// Selects the item of a stored value, item 0 for a value the group lacks.
void SelectItem(QButtonGroup* items, std::int32_t value) {
  // For an id it does not hold, button() returns null: a stored 7 in a group of four selects item
  // 0, and leaving with OK then stores 0.
  QAbstractButton* item = items->button(value);
  (item ? item : items->button(0))->setChecked(true);
}

bool IsBlankText(const QString& text) {
  return IsBlank(text.toStdString());
}

QString TrimmedText(const QString& text) {
  // The temporary from toStdString lives until the whole expression ends, so the trimmed part is
  // copied before its source goes away.
  return QString::fromStdString(std::string(TrimBlanks(text.toStdString())));
}

}  // namespace

TPreferencesDlg::TPreferencesDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("PreferencesDlg"));
  // CustomizeWindowHint drops the default window decorations, leaving just the title, system menu
  // and close button named here.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  CreateControls();
  FormCreate();
}

// Defined here, where TPreferencesMgr is a complete type; the header merely declares it, and
// unique_ptr cannot delete an incomplete type.
TPreferencesDlg::~TPreferencesDlg() = default;

// Captions stay empty until ApplyLanguage, which addresses the tabs by number, so the order of the
// addTab calls must match the numbers used there.
void TPreferencesDlg::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(7, 6, 7, 5);
  layout->setSpacing(5);

  PageControl1 = Named(new QTabWidget(this), QStringLiteral("PageControl1"));
  // Every page caption in sight: the dialog widens rather than scroll its tabs.
  PageControl1->tabBar()->setUsesScrollButtons(false);
  PageControl1->tabBar()->setElideMode(Qt::ElideNone);
  layout->addWidget(PageControl1, 1);

  // Created without a parent; addTab hands the page to the tab widget, which then owns it.
  TabDefProcessType = Named(new QWidget, QStringLiteral("TabDefProcessType"));
  RdgDefProcessMethod = NewRadioGroup(TabDefProcessType, QStringLiteral("RdgDefProcessMethod"), 2,
                                      RdgDefProcessMethodItems);
  PageControl1->addTab(TabDefProcessType, QString());

  TabDestination = Named(new QWidget, QStringLiteral("TabDestination"));
  auto* destinationLayout = new QVBoxLayout(TabDestination);
  destinationLayout->setContentsMargins(6, 8, 6, 8);
  GrbSaveResultsTo = Named(new QGroupBox(TabDestination), QStringLiteral("GrbSaveResultsTo"));
  destinationLayout->addWidget(GrbSaveResultsTo);
  destinationLayout->addStretch();
  auto* grid = new QGridLayout(GrbSaveResultsTo);
  grid->setVerticalSpacing(6);
  RadioSaveToSameDir =
      Named(new QRadioButton(GrbSaveResultsTo), QStringLiteral("RadioSaveToSameDir"));
  RadioSaveToSameDir->setChecked(true);
  RadioSaveToUserDefinedDir =
      Named(new QRadioButton(GrbSaveResultsTo), QStringLiteral("RadioSaveToUserDefinedDir"));
  // The two choices stay exclusive even if the group gains other buttons.
  auto* destinationChoice = new QButtonGroup(GrbSaveResultsTo);
  destinationChoice->addButton(RadioSaveToSameDir);
  destinationChoice->addButton(RadioSaveToUserDefinedDir);
  lmButtonEditOut = Named(new TlmButtonEdit(GrbSaveResultsTo), QStringLiteral("lmButtonEditOut"));
  lmButtonEditOut->setFixedHeight(24);
  lmButtonEditOut->setMinimumWidth(177);
  lmButtonEditOut->SetButtonCaptionVisible(true);
  ChkRebuildFolderStructure =
      Named(new QCheckBox(GrbSaveResultsTo), QStringLiteral("ChkRebuildFolderStructure"));
  ChkRebuildFolderStructure->setChecked(true);
  grid->addWidget(RadioSaveToSameDir, 0, 0, 1, 2);
  grid->addWidget(RadioSaveToUserDefinedDir, 1, 0);
  grid->addWidget(lmButtonEditOut, 1, 1);
  // Indented under "This folder:", which it belongs to.
  auto* rebuildRow = new QHBoxLayout;
  rebuildRow->addSpacing(19);
  rebuildRow->addWidget(ChkRebuildFolderStructure);
  rebuildRow->addStretch();
  grid->addLayout(rebuildRow, 2, 0, 1, 2);
  // Extra width goes to the column of the folder edit, not to the radio button beside it.
  grid->setColumnStretch(1, 1);
  PageControl1->addTab(TabDestination, QString());

  TabRemoveOption = Named(new QWidget, QStringLiteral("TabRemoveOption"));
  RGremoveMethod =
      NewRadioGroup(TabRemoveOption, QStringLiteral("RGremoveMethod"), 4, RGremoveMethodItems);
  PageControl1->addTab(TabRemoveOption, QString());

  TabLanguage = Named(new QWidget, QStringLiteral("TabLanguage"));
  RdgDefLanguage =
      NewRadioGroup(TabLanguage, QStringLiteral("RdgDefLanguage"), 4, RdgDefLanguageItems);
  PageControl1->addTab(TabLanguage, QString());

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(2, 0, 0, 0);
  buttons->setSpacing(5);
  btnReset = Named(new QPushButton(this), QStringLiteral("btnReset"));
  OKBtn = Named(new QPushButton(this), QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = Named(new QPushButton(this), QStringLiteral("CancelBtn"));
  buttons->addWidget(btnReset);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);

  // Signals are connected after all controls exist. The setChecked calls above would otherwise run
  // UpdateControls while OKBtn is still null.
  connect(OKBtn, &QPushButton::clicked, this, &TPreferencesDlg::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &TPreferencesDlg::reject);
  connect(btnReset, &QPushButton::clicked, this, &TPreferencesDlg::btnResetClick);
  // A click on the choice already selected changes nothing and runs nothing.
  connect(RadioSaveToSameDir, &QRadioButton::toggled, this, [this](bool selected) {
    if (selected) RadioSaveToSameDirClick();
  });
  connect(RadioSaveToUserDefinedDir, &QRadioButton::toggled, this, [this](bool selected) {
    if (selected) RadioSaveToUserDefinedDirClick();
  });
  // textChanged also fires when code sets a different text, so ShowSettings and the folder button
  // reach UpdateControls through it too.
  connect(lmButtonEditOut, &QLineEdit::textChanged, this, &TPreferencesDlg::lmButtonEditOutChange);
  lmButtonEditOut->SetOnButtonClick([this](QObject*) { lmButtonEditOutButtonClick(); });
}

void TPreferencesDlg::FormCreate() {
  PageControl1->setCurrentIndex(0);
  Prefs = std::make_unique<TPreferencesMgr>();
  Prefs->Load();
  ApplyLanguage();
  ShowSettings();
  // Needed even after ShowSettings: RadioSaveToSameDir is already checked at creation, so
  // selecting it again emits no toggled signal and its handler does not run.
  UpdateControls();
}

void TPreferencesDlg::ApplyLanguage() {
  setWindowTitle(LoadText(48));
  PageControl1->setTabText(0, LoadText(36));
  RdgDefProcessMethod->setTitle(LoadText(51));
  SetItemTexts(RdgDefProcessMethodItems, {37, 38});
  PageControl1->setTabText(1, LoadText(49));
  GrbSaveResultsTo->setTitle(LoadText(39));
  RadioSaveToSameDir->setText(LoadText(40));
  RadioSaveToUserDefinedDir->setText(LoadText(41));
  ChkRebuildFolderStructure->setText(LoadText(42));
  PageControl1->setTabText(2, LoadText(50));
  RGremoveMethod->setTitle(LoadText(27));
  SetItemTexts(RGremoveMethodItems, {9, 63, 10, 11});
  PageControl1->setTabText(3, LoadText(32));
  RdgDefLanguage->setTitle(LoadText(58));
  SetItemTexts(RdgDefLanguageItems, {57, 33, 34, 35});
  OKBtn->setText(LoadText(46));
  CancelBtn->setText(LoadText(47));
  btnReset->setText(LoadText(55));
  // Must come last, as it measures the captions just set.
  FitToCaptions();
}

void TPreferencesDlg::FitToCaptions() {
  // Fixed in size, but never so small that a caption is cut off.
  setMinimumSize(0, 0);
  // Lifting both limits releases the fixed size of an earlier call, so the dialog can also shrink
  // to shorter captions.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Applies the style and fonts first, since the size hints below depend on them.
  ensurePolished();
  // A minimum size set on a control overrides its own hint, so the buttons'
  // design size only widens them.
  for (QPushButton* button : {btnReset, OKBtn, CancelBtn})
    button->setMinimumSize(kButtonSize.expandedTo(button->sizeHint()));
  // Discards the cached layout sizes, which may still date from the old captions, and computes
  // them anew.
  layout()->invalidate();
  layout()->activate();
  // Width and height are compared separately: a hint of 340 x 200 gives 340 x 216.
  setFixedSize(kDesignSize.expandedTo(minimumSizeHint()));
}

void TPreferencesDlg::ShowSettings() {
  SelectItem(RdgDefProcessMethodItems, Prefs->ProcessMethod);
  SelectItem(RGremoveMethodItems, Prefs->RemoveMethod);
  SelectItem(RdgDefLanguageItems, Prefs->LanguageID);
  // Selecting one choice clears the other; its click runs UpdateControls.
  (Prefs->SaveTotheSameDir ? RadioSaveToSameDir : RadioSaveToUserDefinedDir)->setChecked(true);
  ChkRebuildFolderStructure->setChecked(Prefs->RebuildFolderStructure);
  // Runs after the destination choice. If the text differs, its change signal runs UpdateControls
  // again, so OK is judged by the new folder and not by the previous one.
  lmButtonEditOut->setText(QString::fromStdString(Prefs->UserDefinedTargetPath));
}

// The folder edit and the rebuild option apply just to a folder of the user's own. OK is blocked
// when that choice is selected with a blank folder; under the other choice a blank folder does no
// harm to OK.
void TPreferencesDlg::UpdateControls() {
  const bool ownFolder = !RadioSaveToSameDir->isChecked();
  ChkRebuildFolderStructure->setEnabled(ownFolder);
  lmButtonEditOut->setEnabled(ownFolder);
  OKBtn->setEnabled(
      !(RadioSaveToUserDefinedDir->isChecked() && IsBlankText(lmButtonEditOut->text())));
}

void TPreferencesDlg::StoreSettings() {
  Prefs->SetProcessMethod(RdgDefProcessMethodItems->checkedId());
  Prefs->SetSaveTotheSameDir(RadioSaveToSameDir->isChecked());
  Prefs->SetRebuildFolderStructure(ChkRebuildFolderStructure->isChecked());
  Prefs->SetUserDefinedTargetPath(lmButtonEditOut->text().toStdString());
  Prefs->SetRemoveMethod(RGremoveMethodItems->checkedId());
  Prefs->SetLanguageID(RdgDefLanguageItems->checkedId());
  // Saving follows all the setters, so the file receives the complete set of values.
  Prefs->Save();
}

void TPreferencesDlg::accept() {
  done(IdOk);
}

void TPreferencesDlg::reject() {
  // Overriding reject gives Esc and the close button the same result as Cancel. IdCancel is 2,
  // while QDialog's own Rejected is 0, so callers must compare with IdCancel.
  done(IdCancel);
}

QString TPreferencesDlg::BrowseFolder(bool hideNewFolderButton) {
  return SelectFolder(QString(), false, this, hideNewFolderButton);
}

void TPreferencesDlg::RadioSaveToSameDirClick() {
  UpdateControls();
}

void TPreferencesDlg::RadioSaveToUserDefinedDirClick() {
  UpdateControls();
}

void TPreferencesDlg::lmButtonEditOutChange() {
  // Typing decides OK as well, so a blank destination can never be saved.
  UpdateControls();
}

void TPreferencesDlg::lmButtonEditOutButtonClick() {
  const QString folder = TrimmedText(BrowseFolder(false));
  // An empty result keeps the folder already entered.
  if (!folder.isEmpty()) lmButtonEditOut->setText(folder);
  UpdateControls();
}

void TPreferencesDlg::btnResetClick() {
  // Every answer except IdYes leaves both the store and the controls as they are.
  if (AskConfirmation(LoadText(56), false) != IdYes) return;
  // Only the dialog changes; the file gets the defaults if the user saves.
  Prefs->SetDefaults();
  // Replaces all values in the controls, including edits not yet saved.
  ShowSettings();
}

int ShowPreferencesDialog() {
  TPreferencesDlg dialog;
  PlaceOverMainForm(&dialog);
  const int result = dialog.exec();
  // exec has hidden the dialog but not destroyed it, so its controls can still be read here.
  if (result == IdOk) dialog.StoreSettings();
  return result;
}

}  // namespace quillmere
