// The main window's Preferences command and Help menu. Their errors reach the
// error report through the handlers' wrapping (ConnectHandlers).
#include "about/HelpActions.h"
#include "about/lmShellExecute.h"
#include "app/Unit1.h"

namespace quillmere {

void TForm1::ActFile_PreferencesExecute() {
  if (!HelpActions::Preferences()) return;
  LoadPreferences();
  UpdateControlStates();
}

void TForm1::ActHelp_ContentsExecute() {
  HelpActions::Contents();
}

void TForm1::ActHelp_TipsExecute() {
  HelpActions::Tips();
}

// The addresses that follow the language's check mark (UpdateLanguageActions).
void TForm1::ActHelp_ProductsExecute() {
  ShellExecuteFile(FProductsUrl, true);
}

void TForm1::ActHelp_GotoWebsiteExecute() {
  ShellExecuteFile(FWebsiteUrl, true);
}

void TForm1::ActHelp_SendMailExecute() {
  HelpActions::SendMail();
}

void TForm1::ActHelp_AboutExecute() {
  HelpActions::About();
}

}  // namespace quillmere
