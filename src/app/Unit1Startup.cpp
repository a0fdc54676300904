// The main window's start-up: caption, the stored defaults, the command line.
#include "about/lmGetVersion.h"
#include "app/ErrorReport.h"
#include "app/Unit1.h"
#include "controls/ButtonEdit.h"
#include "controls/LabeledButtonEdit.h"
#include "settings/PreferencesMgr.h"
#include "settings/uRCLanguage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kAllThreeOption = 3;

bool IsBlank(QChar c) {
  return c.unicode() <= 32;
}

bool IsBlankText(const QString& text) {
  return std::all_of(text.begin(), text.end(), IsBlank);
}

}  // namespace

bool IsHtmlFileName(const QString& name) {
  if (IsBlankText(name)) return false;
  const QString component = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = component.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  const QString extension = component.mid(dot);
  return extension.compare(QLatin1String(".htm"), Qt::CaseInsensitive) == 0 ||
         extension.compare(QLatin1String(".html"), Qt::CaseInsensitive) == 0;
}

void TForm1::FormCreate(const QStringList& arguments) {
  // The version text begins with a space of its own.
  setWindowTitle(QStringLiteral("Quillmere ") +
                 GetFileVersionText(QCoreApplication::applicationFilePath(), true));
  BitBtnStop->hide();
  LoadPreferences();
  UpdateControlStates();
  SyncFileList();
  HandleCommandLine(arguments);
}

void TForm1::HandleCommandLine(const QStringList& arguments) {
  if (arguments.isEmpty()) return;
  if (arguments.size() == 1 && QFileInfo(arguments.first()).isDir()) {
    lmLabeledButtonEditIn->setText(arguments.first());
    PageControl1->setCurrentWidget(TabByFolder);
    // Start follows the new source folder at once.
    UpdateControlStates();
    return;
  }
  for (const QString& argument : arguments)
    if (IsHtmlFileName(argument)) SourceFiles.Add(argument);
  if (SourceFiles.IsEmpty()) return;
  SyncFileList();
  RemoveMethodItem[kAllThreeOption]->setChecked(true);
  PageControl1->setCurrentWidget(TabByFile);
  UpdateControlStates();
  // The engine has no rule for a blank destination: the pages then wait in
  // the list until the user gives one and presses Start.
  if (RadioSaveToUserDefinedDir->isChecked() && IsBlankText(lmButtonEditOut->text())) return;
  StartWhenShown = true;
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!StartWhenShown) return;
  StartWhenShown = false;
  // Queued, so the window is on screen while the run shows its progress.
  QTimer::singleShot(0, this, Reported([this] { btnStartClick(); }));
}

void TForm1::LoadPreferences() {
  if (!Prefs) Prefs = std::make_unique<TPreferencesMgr>();
  Prefs->Load();
  PageControl1->setCurrentIndex(Prefs->ProcessMethod == 1 ? 1 : 0);
  const bool knownOption = Prefs->RemoveMethod >= 0 && Prefs->RemoveMethod <= 3;
  RemoveMethodItem[knownOption ? Prefs->RemoveMethod : 0]->setChecked(true);
  RadioSaveToSameDir->setChecked(Prefs->SaveTotheSameDir);
  RadioSaveToUserDefinedDir->setChecked(!Prefs->SaveTotheSameDir);
  lmButtonEditOut->setText(QString::fromStdString(Prefs->UserDefinedTargetPath));
  ChkRebuildFolderStructure->setChecked(Prefs->RebuildFolderStructure);
  if (Prefs->LanguageID >= 0 && Prefs->LanguageID <= 3)
    SetLanguage(static_cast<std::uint8_t>(Prefs->LanguageID));
  ApplyLanguage();
}

}  // namespace quillmere
