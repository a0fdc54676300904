/*
 * Builds the main window in code and gives its widgets their texts. The constructor makes the
 * menus, groups, bottom panel and status bar, then the file dialog and list model, and only then
 * calls ConnectHandlers and FormCreate, which can rely on those widgets. Captions are left empty
 * at first; ApplyLanguage fills them from numbered texts of the current language, updates the
 * language marks and web addresses, and sizes the window to fit. SwitchLanguage runs the same path
 * for a new language and then stores the choice.
 */
#include "app/Unit1.h"

#include "about/MakerAddresses.h"
#include "app/Glyphs.h"
#include "controls/ButtonEdit.h"
#include "controls/LabeledButtonEdit.h"
#include "settings/PreferencesMgr.h"
#include "settings/uRCLanguage.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace quillmere {

namespace {

// The lower limit of the window size; FitWindowToCaptions goes beyond it where captions need more
// room.
constexpr QSize kDesignSize(544, 567);

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// The action has no text yet; ApplyLanguage supplies it.
QAction* NewAction(QObject* parent, const char* name) {
  return Named(new QAction(parent), name);
}

QToolButton* PictureButton(QWidget* parent, const char* name, const QPixmap& glyph) {
  auto* button = Named(new QToolButton(parent), name);
  button->setIcon(QIcon(glyph));
  button->setFixedSize(23, 22);
  // Reached by the Tab key but not focused by a click, so using the mouse leaves the focus where
  // it was.
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

}  // namespace

TForm1::TForm1(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowIcon(ProgramIcon());

  CreateMenus();
  auto* central = Named(new QWidget(this), "Panel1");
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setSpacing(6);
  // The only part with a stretch factor, so spare height goes to the source group and the others
  // keep their natural height.
  layout->addWidget(CreateSourceGroup(), 1);
  layout->addWidget(CreateDestinationGroup());
  layout->addWidget(CreateRemoveOptionGroup());
  layout->addWidget(CreateBottomPanel());
  setCentralWidget(central);

  StatusBar1 = Named(statusBar(), "StatusBar1");
  // The window is fixed in size, so there is nothing for a grip to do.
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setFixedHeight(25);
  // SetStatusText and StatusText work on this label, not on the bar's temporary message, which
  // would hide it while shown.
  StatusBar1Text = Named(new QLabel(StatusBar1), "StatusBar1Text");
  StatusBar1->addWidget(StatusBar1Text, 1);

  OpenDialog1 = Named(new QFileDialog(this), "OpenDialog1");
  // The hidden-file filter and the size grip below belong to Qt's own dialog; a native one need
  // not honour them.
  OpenDialog1->setOption(QFileDialog::DontUseNativeDialog, true);
  OpenDialog1->setFileMode(QFileDialog::ExistingFiles);
  // Added to the present flags, because Hidden alone would drop the flags that list files and
  // folders.
  OpenDialog1->setFilter(OpenDialog1->filter() | QDir::Hidden);
  OpenDialog1->setSizeGripEnabled(true);

  SourceFilesModel = new TFileListModel(SourceFiles, this);
  ListView1->setModel(SourceFilesModel);

  // The checked states set while building come before this call, so they reach no handler
  // connected here.
  ConnectHandlers();
  FormCreate(arguments);
  // Half the window size is taken off the centre of the area free of task bars. A 544 by 567
  // window in a 1920 by 1040 area starting at 0, 0 has its centre at 959, 519 and goes to 687,
  // 236.
  if (const QScreen* desktop = screen())
    move(desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Out of line, where TPreferencesMgr is complete.
TForm1::~TForm1() = default;

// The actions belong to the window and the menus only list them, so an action lives as long as the
// window does. Titles are passed empty and set by ApplyLanguage.
void TForm1::CreateMenus() {
  QMenuBar* bar = Named(menuBar(), "ActionMainMenuBar1");
  MenuFile = Named(bar->addMenu(QString()), "MenuFile");
  ActFile_Preferences = NewAction(this, "ActFile_Preferences");
  actFile_Exit = NewAction(this, "actFile_Exit");
  actFile_Exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  MenuFile->addAction(ActFile_Preferences);
  MenuFile->addSeparator();
  MenuFile->addAction(actFile_Exit);

  MenuOptions = Named(bar->addMenu(QString()), "MenuOptions");
  MenuLanguages = Named(MenuOptions->addMenu(QString()), "MenuLanguages");
  ActLanguage_English = NewAction(this, "ActLanguage_English");
  ActLanguage_ChineseSimp = NewAction(this, "ActLanguage_ChineseSimp");
  ActLanguage_ChineseTrad = NewAction(this, "ActLanguage_ChineseTrad");
  for (QAction* action : {ActLanguage_English, ActLanguage_ChineseSimp, ActLanguage_ChineseTrad}) {
    // A click flips the mark of a checkable action by itself, even on the language in use, so
    // UpdateLanguageActions sets all three marks anew.
    action->setCheckable(true);
    MenuLanguages->addAction(action);
  }

  MenuHelp = Named(bar->addMenu(QString()), "MenuHelp");
  ActHelp_Contents = NewAction(this, "ActHelp_Contents");
  ActHelp_Tips = NewAction(this, "ActHelp_Tips");
  ActHelp_Products = NewAction(this, "ActHelp_Products");
  ActHelp_GotoWebsite = NewAction(this, "ActHelp_GotoWebsite");
  ActHelp_SendMail = NewAction(this, "ActHelp_SendMail");
  ActHelp_About = NewAction(this, "ActHelp_About");
  ActHelp_About->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
  MenuHelp->addSeparator();
  MenuHelp->addAction(ActHelp_Contents);
  MenuHelp->addAction(ActHelp_Tips);
  MenuHelp->addSeparator();
  MenuHelp->addAction(ActHelp_Products);
  MenuHelp->addSeparator();
  MenuHelp->addAction(ActHelp_GotoWebsite);
  MenuHelp->addAction(ActHelp_SendMail);
  MenuHelp->addSeparator();
  MenuHelp->addAction(ActHelp_About);
}

QWidget* TForm1::CreateSourceGroup() {
  // Created without a parent; the central layout takes ownership when the constructor adds it. The
  // other group functions rely on the same step.
  GrbSource = Named(new QGroupBox, "GrbSource");
  auto* groupLayout = new QVBoxLayout(GrbSource);
  PageControl1 = Named(new QTabWidget(GrbSource), "PageControl1");
  PageControl1->setMinimumHeight(157);
  groupLayout->addWidget(PageControl1);

  TabByFile = Named(new QWidget, "TabByFile");
  auto* fileLayout = new QHBoxLayout(TabByFile);
  fileLayout->setContentsMargins(0, 0, 0, 0);
  fileLayout->setSpacing(0);
  ListView1 = Named(new QListView(TabByFile), "ListView1");
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Lets the view measure one row and assume the rest are alike, which keeps long lists quick.
  ListView1->setUniformItemSizes(true);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fileLayout->addWidget(ListView1, 1);
  auto* panelRight = Named(new QFrame(TabByFile), "PanelRight");
  panelRight->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panelRight->setFixedWidth(37);
  auto* buttons = new QVBoxLayout(panelRight);
  buttons->setContentsMargins(6, 8, 6, 8);
  buttons->setSpacing(8);
  btnAddFiles = PictureButton(panelRight, "btnAddFiles", AddFilesGlyph());
  btnRemoveaFileFromlist = PictureButton(panelRight, "btnRemoveaFileFromlist", RemoveFileGlyph());
  btnClear = PictureButton(panelRight, "btnClear", ClearListGlyph());
  buttons->addWidget(btnAddFiles);
  buttons->addWidget(btnRemoveaFileFromlist);
  buttons->addWidget(btnClear);
  buttons->addStretch();
  fileLayout->addWidget(panelRight);
  // The order of the tabs is fixed: ApplyLanguage addresses this page as 0 and the folder page as
  // 1.
  PageControl1->addTab(TabByFile, QString());

  TabByFolder = Named(new QWidget, "TabByFolder");
  auto* folderLayout = new QVBoxLayout(TabByFolder);
  folderLayout->setContentsMargins(9, 8, 9, 8);
  folderLayout->setSpacing(8);
  lmLabeledButtonEditIn = Named(new TlmLabeledButtonEdit(TabByFolder), "lmLabeledButtonEditIn");
  lmLabeledButtonEditIn->SetLabelSpacing(3);
  // Blocks typing only; code can still set the folder text.
  lmLabeledButtonEditIn->Edit()->setReadOnly(true);
  lmLabeledButtonEditIn->Edit()->setFixedHeight(24);
  lmLabeledButtonEditIn->SetButtonGlyph(FolderGlyph());
  lmLabeledButtonEditIn->SetButtonCaptionVisible(false);
  folderLayout->addWidget(lmLabeledButtonEditIn);
  ChkIncludeSubfolders = Named(new QCheckBox(TabByFolder), "ChkIncludeSubfolders");
  ChkIncludeSubfolders->setChecked(true);
  ChkIncludeSubfolders->setToolTip(
      QStringLiteral("选中则程序同时处理当前目录及其所有子目录的文件"));
  folderLayout->addWidget(ChkIncludeSubfolders);
  folderLayout->addStretch();
  PageControl1->addTab(TabByFolder, QString());
  return GrbSource;
}

QWidget* TForm1::CreateDestinationGroup() {
  GrbSaveResultsTo = Named(new QGroupBox, "GrbSaveResultsTo");
  auto* grid = new QGridLayout(GrbSaveResultsTo);
  grid->setContentsMargins(16, 8, 16, 8);
  grid->setVerticalSpacing(4);
  RadioSaveToSameDir = Named(new QRadioButton(GrbSaveResultsTo), "RadioSaveToSameDir");
  RadioSaveToUserDefinedDir =
      Named(new QRadioButton(GrbSaveResultsTo), "RadioSaveToUserDefinedDir");
  // Radio buttons under one parent exclude each other, so this also keeps RadioSaveToSameDir off.
  RadioSaveToUserDefinedDir->setChecked(true);
  lmButtonEditOut = Named(new TlmButtonEdit(GrbSaveResultsTo), "lmButtonEditOut");
  lmButtonEditOut->setFixedHeight(24);
  lmButtonEditOut->setMinimumWidth(305);
  lmButtonEditOut->SetButtonCaptionVisible(true);
  ChkRebuildFolderStructure = Named(new QCheckBox(GrbSaveResultsTo), "ChkRebuildFolderStructure");
  ChkRebuildFolderStructure->setChecked(true);
  // Spans both columns, while the next row shares them between the second choice and its folder
  // field.
  grid->addWidget(RadioSaveToSameDir, 0, 0, 1, 2);
  grid->addWidget(RadioSaveToUserDefinedDir, 1, 0);
  grid->addWidget(lmButtonEditOut, 1, 1);
  // Indented under "This folder:".
  auto* rebuildRow = new QHBoxLayout;
  rebuildRow->addSpacing(24);
  rebuildRow->addWidget(ChkRebuildFolderStructure);
  rebuildRow->addStretch();
  grid->addLayout(rebuildRow, 2, 0, 1, 2);
  // Extra width goes to the folder field, not to the captions.
  grid->setColumnStretch(1, 1);
  return GrbSaveResultsTo;
}

QWidget* TForm1::CreateRemoveOptionGroup() {
  RGremoveMethod = Named(new QGroupBox, "RGremoveMethod");
  auto* column = new QVBoxLayout(RGremoveMethod);
  column->setContentsMargins(16, 6, 16, 6);
  column->setSpacing(4);
  RGremoveMethodItems = new QButtonGroup(RGremoveMethod);
  const char* names[] = {"RemoveMethodItem0", "RemoveMethodItem1", "RemoveMethodItem2",
                         "RemoveMethodItem3"};
  for (int i = 0; i < 4; ++i) {
    RemoveMethodItem[i] = Named(new QRadioButton(RGremoveMethod), names[i]);
    // The button's id is its position in the option list, which RemoveOptionIndex returns as it
    // is. Reordering the buttons would change what a run removes, so the order has to match
    // RemoveOption and the captions in ApplyLanguage.
    RGremoveMethodItems->addButton(RemoveMethodItem[i], i);
    column->addWidget(RemoveMethodItem[i]);
  }
  // One button must start checked: with none, checkedId is -1, which OptionFromIndex would take as
  // all three kinds.
  RemoveMethodItem[0]->setChecked(true);
  return RGremoveMethod;
}

QWidget* TForm1::CreateBottomPanel() {
  PanelBottom = Named(new QFrame, "PanelBottom");
  PanelBottom->setFrameStyle(QFrame::Panel | QFrame::Raised);
  PanelBottom->setFixedHeight(49);
  auto* row = new QHBoxLayout(PanelBottom);
  row->setContentsMargins(10, 6, 10, 6);
  LabelPencentage = Named(new QLabel(PanelBottom), "LabelPencentage");
  // A changed copy of the label's own font keeps its family. The size is given in pixels, like the
  // fixed height of the panel around it.
  QFont percentFont = LabelPencentage->font();
  percentFont.setBold(true);
  percentFont.setPixelSize(19);
  LabelPencentage->setFont(percentFont);
  LabelPencentage->setStyleSheet(QStringLiteral("color: blue;"));
  row->addWidget(LabelPencentage);
  row->addStretch();
  btnStart = Named(new QPushButton(PanelBottom), "btnStart");
  btnStart->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  BitBtnStop = Named(new QPushButton(PanelBottom), "BitBtnStop");
  BitBtnStop->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  // Equal minimum sizes keep the two buttons alike whatever their captions; a longer caption can
  // still widen one.
  for (QPushButton* button : {btnStart, BitBtnStop}) {
    button->setMinimumSize(198, 32);
    row->addWidget(button);
  }
  return PanelBottom;
}

// Reads the texts of the language in force, so SetLanguage has to come first. It may run any
// number of times: it replaces captions and tips but leaves the file list, the folders and the
// chosen options alone.
void TForm1::ApplyLanguage() {
  RGremoveMethod->setTitle(LoadText(27));
  lmLabeledButtonEditIn->EditLabel()->setText(LoadText(6));
  ChkIncludeSubfolders->setText(LoadText(8));
  // Listed by button position, not by text number: position 1, the inline frames, takes text 63.
  const int itemTexts[] = {9, 63, 10, 11};
  for (int i = 0; i < 4; ++i) RemoveMethodItem[i]->setText(LoadText(itemTexts[i]));
  btnStart->setText(LoadText(12));
  MenuFile->setTitle(LoadText(13));
  actFile_Exit->setText(LoadText(14));
  ActFile_Preferences->setText(LoadText(30));
  MenuOptions->setTitle(LoadText(31));
  MenuLanguages->setTitle(LoadText(32));
  ActLanguage_English->setText(LoadText(33));
  ActLanguage_ChineseSimp->setText(LoadText(34));
  ActLanguage_ChineseTrad->setText(LoadText(35));
  MenuHelp->setTitle(LoadText(15));
  ActHelp_Contents->setText(LoadText(16));
  ActHelp_Tips->setText(LoadText(17));
  ActHelp_About->setText(LoadText(21));
  ActHelp_GotoWebsite->setText(LoadText(19));
  ActHelp_SendMail->setText(LoadText(20));
  ActHelp_Products->setText(LoadText(54));
  BitBtnStop->setText(LoadText(24));
  GrbSource->setTitle(LoadText(36));
  PageControl1->setTabText(0, LoadText(37));
  PageControl1->setTabText(1, LoadText(38));
  GrbSaveResultsTo->setTitle(LoadText(39));
  RadioSaveToSameDir->setText(LoadText(40));
  RadioSaveToUserDefinedDir->setText(LoadText(41));
  ChkRebuildFolderStructure->setText(LoadText(42));
  btnAddFiles->setToolTip(LoadText(43));
  btnRemoveaFileFromlist->setToolTip(LoadText(44));
  btnClear->setToolTip(LoadText(45));
  UpdateLanguageActions();
  // Comes last because the smallest possible size depends on the captions just set.
  FitWindowToCaptions();
}

// Works out the marks and both addresses from the text offset in force and keeps no language
// identifier of its own, so menu and links follow the texts really shown.
void TForm1::UpdateLanguageActions() {
  const std::pair<QAction*, std::uint8_t> actions[] = {
      {ActLanguage_English, LanguageEnglish},
      {ActLanguage_ChineseSimp, LanguageChineseSimp},
      {ActLanguage_ChineseTrad, LanguageChineseTrad}};
  // Unchecks as well as checks, so the mark of the previous language goes away.
  for (const auto& [action, language] : actions)
    action->setChecked(LanguageOffset(language) == TextOffset());
  const QString site = MainSiteAddress();
  // The root folder serves English and also the case where no mark is set. The tests below read
  // the marks, so the loop has to run first. Simplified Chinese gives the site followed by "/cn/",
  // and "/cn/products.html" for the products page.
  QString folder = QStringLiteral("/");
  if (ActLanguage_ChineseSimp->isChecked())
    folder = QStringLiteral("/cn/");
  else if (ActLanguage_ChineseTrad->isChecked())
    folder = QStringLiteral("/big5/");
  FWebsiteUrl = site + folder;
  FProductsUrl = site + folder + QStringLiteral("products.html");
}

// The window is switched over before the store is touched, so the new captions are already in
// place while the settings are read and written.
void TForm1::SwitchLanguage(std::uint8_t language) {
  SetLanguage(language);
  ApplyLanguage();
  UpdateControlStates();
  // A store of its own, loaded first, so the other stored settings keep
  // their values; the window's Prefs stays as it was.
  TPreferencesMgr store;
  store.Load();
  store.SetLanguageID(language);
  store.Save();
}

void TForm1::FitWindowToCaptions() {
  // Fixed in size, but never so small that a caption is cut off.
  if (QLayout* windowLayout = layout()) windowLayout->activate();
  // The larger value wins in each direction: a hint of 600 by 500 gives 600 by 567. The layout is
  // activated first so that the hint reflects the new captions. A later call replaces the fixed
  // size, so the window can also shrink again after a language with longer captions.
  setFixedSize(kDesignSize.expandedTo(minimumSizeHint()));
}

void TForm1::SetStatusText(const QString& text) {
  StatusBar1Text->setText(text);
}

QString TForm1::StatusText() const {
  return StatusBar1Text->text();
}

// Yields 0 to 3, the ids given in CreateRemoveOptionGroup, ready for the functions that take a
// list position.
int TForm1::RemoveOptionIndex() const {
  return RGremoveMethodItems->checkedId();
}

}  // namespace quillmere
