/*
 * Builds the menu bar and ties its entries to commands. The constructor makes the menus and
 * actions without captions, connectCommands gives the actions something to do, and applyLanguage
 * fills in the captions and the language tick. Preferences and the choice of a language come in as
 * callbacks, while the Help commands are carried out here. Since captions are set only by
 * applyLanguage, it has to run once before the menus are shown and again after a change of
 * language.
 */
#include "gui/MainMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>

#include <utility>

#include "gui/AboutDialog.h"
#include "gui/DesktopOpener.h"
#include "gui/ErrorReport.h"
#include "gui/FeedbackMail.h"
#include "gui/MessageBox.h"
#include "gui/ObjectName.h"
#include "gui/WebAddresses.h"
#include "i18n/Text.h"

namespace quillmere {

// The window is the parent of each action made here and deletes it; the pointers kept in this
// object only refer to them.
MainMenus::MainMenus(QMainWindow* window) : m_window(window) {
  QMenuBar* bar = named(window->menuBar(), "menuBar");
  m_fileMenu = named(bar->addMenu(QString()), "fileMenu");
  m_preferencesAction = named(new QAction(window), "preferencesAction");
  m_exitAction = named(new QAction(window), "exitAction");
  m_exitAction->setIcon(window->style()->standardIcon(QStyle::SP_DialogCloseButton));
  // The platform's Quit keys, and Ctrl+Q where its theme has none (Qt's
  // generic one, say).
  QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
  // Added only when absent, so the list does not hold Ctrl+Q twice.
  if (!quitKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)))
    quitKeys << QKeySequence(Qt::CTRL | Qt::Key_Q);
  m_exitAction->setShortcuts(quitKeys);
  m_fileMenu->addAction(m_preferencesAction);
  m_fileMenu->addSeparator();
  m_fileMenu->addAction(m_exitAction);

  m_optionsMenu = named(bar->addMenu(QString()), "optionsMenu");
  m_languagesMenu = named(m_optionsMenu->addMenu(QString()), "languagesMenu");
  m_englishAction = named(new QAction(window), "englishAction");
  m_simplifiedChineseAction = named(new QAction(window), "simplifiedChineseAction");
  m_traditionalChineseAction = named(new QAction(window), "traditionalChineseAction");
  // No QActionGroup joins these, so Qt does not untick the others when one is chosen;
  // updateLanguageActions does that.
  for (QAction* action : {m_englishAction, m_simplifiedChineseAction, m_traditionalChineseAction}) {
    action->setCheckable(true);
    m_languagesMenu->addAction(action);
  }

  m_helpMenu = named(bar->addMenu(QString()), "helpMenu");
  m_contentsAction = named(new QAction(window), "contentsAction");
  m_tipsAction = named(new QAction(window), "tipsAction");
  m_productsAction = named(new QAction(window), "productsAction");
  m_websiteAction = named(new QAction(window), "websiteAction");
  m_feedbackAction = named(new QAction(window), "feedbackAction");
  m_aboutAction = named(new QAction(window), "aboutAction");
  m_aboutAction->setIcon(window->style()->standardIcon(QStyle::SP_MessageBoxInformation));
  m_helpMenu->addSeparator();
  m_helpMenu->addAction(m_contentsAction);
  m_helpMenu->addAction(m_tipsAction);
  m_helpMenu->addSeparator();
  m_helpMenu->addAction(m_productsAction);
  m_helpMenu->addSeparator();
  m_helpMenu->addAction(m_websiteAction);
  m_helpMenu->addAction(m_feedbackAction);
  m_helpMenu->addSeparator();
  m_helpMenu->addAction(m_aboutAction);
}

// To be called once: connections add up, so after a second call one click would run its command
// twice. The Help handlers capture this, so the object must live as long as the actions can fire.
// An empty callback throws std::bad_function_call when its entry is chosen, which ends in the
// error report.
void MainMenus::connectCommands(std::function<void()> editPreferences,
                                std::function<void(Language)> switchLanguage) {
  // Goes straight to the window, whose close event can still refuse, and is not wrapped by
  // reported like the commands below.
  QObject::connect(m_exitAction, &QAction::triggered, m_window, &QWidget::close);
  // Commands that write the settings file or ask the desktop can fail; their
  // errors go to the error report and the program goes on.
  const std::pair<QAction*, std::function<void()>> commands[] = {
      {m_preferencesAction, std::move(editPreferences)},
      {m_englishAction, [switchLanguage] { switchLanguage(Language::English); }},
      {m_simplifiedChineseAction,
       [switchLanguage] { switchLanguage(Language::SimplifiedChinese); }},
      {m_traditionalChineseAction,
       [switchLanguage] { switchLanguage(Language::TraditionalChinese); }},
      {m_contentsAction, [this] { showContents(); }},
      {m_tipsAction, [this] { showTips(); }},
      {m_productsAction, [this] { openProductsPage(); }},
      {m_websiteAction, [this] { openWebsite(); }},
      {m_feedbackAction, [this] { sendFeedback(); }},
      {m_aboutAction, [this] { showAbout(); }}};
  // reported keeps its own copy of the command, so the connections outlast the local array. With
  // m_window as the context object, Qt drops them when the window is destroyed.
  for (const auto& [action, command] : commands)
    QObject::connect(action, &QAction::triggered, m_window, reported(command));
}

// Expects the new language to be the current one already, since the captions and the tick both
// follow it.
void MainMenus::applyLanguage() {
  m_fileMenu->setTitle(uiText(Text::FileMenu));
  m_exitAction->setText(uiText(Text::ExitCommand));
  m_preferencesAction->setText(uiText(Text::PreferencesCommand));
  m_optionsMenu->setTitle(uiText(Text::OptionsMenu));
  m_languagesMenu->setTitle(uiText(Text::LanguagesMenu));
  m_englishAction->setText(uiText(Text::EnglishLanguage));
  m_simplifiedChineseAction->setText(uiText(Text::SimplifiedChineseLanguage));
  m_traditionalChineseAction->setText(uiText(Text::TraditionalChineseLanguage));
  m_helpMenu->setTitle(uiText(Text::HelpMenu));
  m_contentsAction->setText(uiText(Text::ContentsCommand));
  m_tipsAction->setText(uiText(Text::TipsCommand));
  m_aboutAction->setText(uiText(Text::AboutCommand));
  m_websiteAction->setText(uiText(Text::WebsiteCommand));
  m_feedbackAction->setText(uiText(Text::FeedbackCommand));
  m_productsAction->setText(uiText(Text::ProductsCommand));
  updateLanguageActions();
}

// setChecked emits toggled, not triggered, so setting the ticks here does not call switchLanguage
// again. All three are set each time because a click flips just the action clicked.
void MainMenus::updateLanguageActions() {
  const Language current = currentLanguage();
  m_englishAction->setChecked(current == Language::English);
  m_simplifiedChineseAction->setChecked(current == Language::SimplifiedChinese);
  m_traditionalChineseAction->setChecked(current == Language::TraditionalChinese);
}

void MainMenus::showContents() {
  MessageBox::information(m_window, uiText(Text::ContentsText));
}

void MainMenus::showTips() {
  MessageBox::information(m_window, uiText(Text::TipsText));
}

// The language is read at the click, so the page follows a switch made after the menus were built.
void MainMenus::openProductsPage() {
  openLink(productsAddress(currentLanguage()), LinkFailure::Report);
}

void MainMenus::openWebsite() {
  openLink(websiteAddress(currentLanguage()), LinkFailure::Report);
}

void MainMenus::sendFeedback() {
  sendFeedbackMail();
}

void MainMenus::showAbout() {
  AboutDialog::showModal(m_window);
}

}  // namespace quillmere
