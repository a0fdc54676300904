// Every control reachable with Tab has a letter that Alt reaches it by, and
// no letter serves two controls of one dialog (nor two entries of one menu,
// nor two menus of the menu bar), in each interface language.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>

#include "gui/AboutDialog.h"
#include "gui/MainWindow.h"
#include "gui/PreferencesDialog.h"
#include "gui/RunController.h"
#include "gui/widgets/BrowseEdit.h"
#include "gui/widgets/FolderDialog.h"
#include "i18n/Language.h"
#include "settings/Preferences.h"
#include "support/Files.h"
#include "support/QStringPrinter.h"
#include "support/TempHome.h"
#include "support/TempQtSettings.h"
#include "support/TempTree.h"

namespace quillmere {
namespace {

// The letter Alt presses for a text with an '&' before it, upper-cased;
// empty when the text has none.
QString mnemonicOf(const QString& text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  return key.isEmpty() ? QString() : key.toString().section(QLatin1Char('+'), -1).toUpper();
}

// The text that gives a control its letter: its own caption, or the label
// naming it as its buddy. A browse button is the second half of its box, and
// a box without a label (the destination's) follows the choice that enables
// it, and a picture button follows its box: Tab goes from the one with the
// letter to the other. Those borrow the letter, so it is not counted twice.
struct Caption {
  QString text;
  bool borrowed = false;
};

Caption captionOf(QWidget* control, const QList<QLabel*>& labels) {
  QWidget* owner = control;
  bool borrowed = false;
  if (qobject_cast<BrowseEdit*>(control->parentWidget())) {
    owner = control->parentWidget();
    borrowed = true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(owner); button && !button->text().isEmpty())
    return {button->text(), borrowed};
  for (QLabel* label : labels)
    if (label->buddy() == owner) return {label->text(), borrowed};
  // A picture button after a box (the recent folders') is part of it too.
  if (auto* picture = qobject_cast<QToolButton*>(owner); picture && picture->text().isEmpty()) {
    QWidget* box = picture->previousInFocusChain();
    while (qobject_cast<QToolButton*>(box) && qobject_cast<BrowseEdit*>(box->parentWidget()))
      box = box->parentWidget();
    if (box != picture) {
      Caption caption = captionOf(box, labels);
      return {caption.text, true};
    }
  }
  if (qobject_cast<BrowseEdit*>(owner)) {
    if (auto* choice = qobject_cast<QAbstractButton*>(owner->previousInFocusChain()))
      return {choice->text(), true};
  }
  return {};
}

// What to read as a control: a widget Tab stops at, that the user sees.
// Text views only read (the About notice) and lists are passed by: Tab
// moves into them to scroll, not to choose something by name.
bool isControl(QWidget* widget, const QWidget* window) {
  if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy()) return false;
  if (qobject_cast<QScrollArea*>(widget) || qobject_cast<QScrollBar*>(widget) ||
      qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget) ||
      qobject_cast<QAbstractItemView*>(widget))
    return false;
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget); text && text->isReadOnly()) return false;
  // The tab bar's own scroll buttons.
  if (qobject_cast<QTabBar*>(widget->parentWidget())) return false;
  return widget->isVisibleTo(window);
}

// The faults of what a window shows at once: controls without a letter,
// letters used twice (the menu bar's among them).
QStringList faultsOfWhatIsShown(QWidget* window) {
  QStringList faults;
  std::map<QString, QString> owners;  // letter -> what has it
  const auto take = [&](const QString& letter, const QString& what, bool borrowed) {
    if (letter.isEmpty()) {
      faults << QStringLiteral("no letter: ") + what;
      return;
    }
    if (borrowed) return;
    const auto [at, added] = owners.emplace(letter, what);
    if (!added) faults << QStringLiteral("%1 twice: %2, %3").arg(letter, at->second, what);
  };
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    for (QAction* menu : main->menuBar()->actions())
      take(mnemonicOf(menu->text()), QStringLiteral("menu ") + menu->text(), false);
  }
  const QList<QLabel*> labels = window->findChildren<QLabel*>();
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (auto* bar = qobject_cast<QTabBar*>(widget); bar && bar->isVisibleTo(window)) {
      for (int i = 0; i < bar->count(); ++i)
        take(mnemonicOf(bar->tabText(i)), QStringLiteral("tab ") + bar->tabText(i), false);
      continue;
    }
    if (!isControl(widget, window)) continue;
    const Caption caption = captionOf(widget, labels);
    take(mnemonicOf(caption.text),
         widget->objectName() + QStringLiteral(" (") + caption.text + QLatin1Char(')'),
         caption.borrowed);
  }
  return faults;
}

// Alt reaches only what the current page of a tab widget shows: each page is
// read with the rest of the window.
QStringList mnemonicFaults(QWidget* window) {
  QStringList faults;
  const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
  if (tabs.isEmpty()) return faultsOfWhatIsShown(window);
  for (QTabWidget* pages : tabs) {
    const int shown = pages->currentIndex();
    for (int i = 0; i < pages->count(); ++i) {
      pages->setCurrentIndex(i);
      for (const QString& fault : faultsOfWhatIsShown(window))
        if (!faults.contains(fault)) faults << fault;
    }
    pages->setCurrentIndex(shown);
  }
  return faults;
}

// A menu's entries, and its submenus' entries among themselves.
QStringList menuFaults(const QList<QAction*>& actions, const QString& where) {
  QStringList faults;
  std::map<QString, QString> owners;
  for (QAction* action : actions) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QString letter = mnemonicOf(action->text());
    const QString what = where + QStringLiteral(" > ") + action->text();
    if (letter.isEmpty()) {
      faults << QStringLiteral("no letter: ") + what;
    } else if (const auto [at, added] = owners.emplace(letter, what); !added) {
      faults << QStringLiteral("%1 twice: %2, %3").arg(letter, at->second, what);
    }
    if (action->menu()) faults << menuFaults(action->menu()->actions(), what);
  }
  return faults;
}

class MnemonicsTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    test::writeFile(Preferences().fileName(), "[Preferences]\r\nLanguageID=1\r\n");
    m_window = std::make_unique<MainWindow>();
    m_window->switchLanguage(GetParam());
    m_window->show();
  }

  test::TempHome m_home;
  std::unique_ptr<MainWindow> m_window;
};

TEST_P(MnemonicsTest, TheMainWindowsControlsAndMenus) {
  QStringList faults = mnemonicFaults(m_window.get());
  for (QAction* menu : m_window->menuBar()->actions())
    faults << menuFaults(menu->menu()->actions(), menu->text());
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(MnemonicsTest, ThePreferencesAndTheAboutBox) {
  PreferencesDialog preferences(m_window.get());
  AboutDialog about(m_window.get());
  for (QDialog* dialog : {static_cast<QDialog*>(&preferences), static_cast<QDialog*>(&about)}) {
    dialog->show();
    const QStringList faults = mnemonicFaults(dialog);
    EXPECT_TRUE(faults.isEmpty()) << dialog->metaObject()->className() << "\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
    dialog->hide();
  }
}

// The folder chooser, with its "New folder" and "Desktop" buttons showing.
TEST_P(MnemonicsTest, TheFolderChooser) {
  ASSERT_TRUE(QDir::home().mkpath(QStringLiteral("Desktop")));
  FolderDialog dialog(m_window.get(), QDir::homePath(), true);
  dialog.show();
  ASSERT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("desktopFolderButton"))->isVisible());
  const QStringList faults = mnemonicFaults(&dialog);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// While a run goes, Stop stands where Start was.
TEST_P(MnemonicsTest, TheMainWindowDuringARun) {
  test::TempTree tree;
  const std::string page = tree.path("src/a.htm");
  test::writeFile(page, "<p>a</p><!-- b -->\r\n");
  m_window->addSourceFiles({QString::fromStdString(page)});
  m_window->findChild<QAbstractButton*>(QStringLiteral("ownFolderChoice"))->setChecked(true);
  m_window->findChild<BrowseEdit*>(QStringLiteral("targetFolderEdit"))
      ->setText(QString::fromStdString(tree.path("out")));
  RunController* run = m_window->runController();
  run->holdBeforeStartingPage(1);
  m_window->startRun();
  QTRY_VERIFY(run->isWaitingAtHold());
  const QStringList faults = mnemonicFaults(m_window.get());
  const bool stopShown = m_window->findChild<QAbstractButton*>(QStringLiteral("stopButton"))
                             ->isVisibleTo(m_window.get());
  run->releaseHold();
  QTRY_VERIFY(!m_window->isRunActive());
  EXPECT_TRUE(stopShown);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, MnemonicsTest,
                         ::testing::Values(Language::English, Language::SimplifiedChinese,
                                           Language::TraditionalChinese));

}  // namespace
}  // namespace quillmere
