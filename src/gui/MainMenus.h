#pragma once

#include <functional>

#include "i18n/Language.h"

class QAction;
class QMainWindow;
class QMenu;

namespace quillmere {

// The main window's menus: File (Preferences, Exit), Options (the interface
// languages) and Help, whose commands it carries out itself. The menus and
// actions carry object names, so tests find them.
class MainMenus {
 public:
  // Fills the window's menu bar.
  explicit MainMenus(QMainWindow* window);

  // The window's own commands: Preferences and the choice of a language.
  void connectCommands(std::function<void()> editPreferences,
                       std::function<void(Language)> switchLanguage);
  // The captions in the current language, and its check mark.
  void applyLanguage();

 private:
  void updateLanguageActions();

  // The Help menu's commands.
  void showContents();
  void showTips();
  void openProductsPage();
  void openWebsite();
  void sendFeedback();
  void showAbout();

  QMainWindow* m_window;
  QMenu* m_fileMenu = nullptr;
  QMenu* m_optionsMenu = nullptr;
  QMenu* m_languagesMenu = nullptr;
  QMenu* m_helpMenu = nullptr;
  QAction* m_preferencesAction = nullptr;
  QAction* m_exitAction = nullptr;
  QAction* m_englishAction = nullptr;
  QAction* m_simplifiedChineseAction = nullptr;
  QAction* m_traditionalChineseAction = nullptr;
  QAction* m_contentsAction = nullptr;
  QAction* m_tipsAction = nullptr;
  QAction* m_productsAction = nullptr;
  QAction* m_websiteAction = nullptr;
  QAction* m_feedbackAction = nullptr;
  QAction* m_aboutAction = nullptr;
};

}  // namespace quillmere
