/*
 * Hands each menu command on to a dialog, the feedback mail or the browser. The web commands read
 * the text offset at each call, so a changed language counts from the next command on.
 */
#include "about/HelpActions.h"

#include "about/MakerAddresses.h"
#include "about/UnitAbout.h"
#include "about/lmSendFeedback.h"
#include "about/lmShellExecute.h"
#include "settings/frmPreferencesDlg.h"
#include "settings/lmMsgbox.h"
#include "settings/uRCLanguage.h"

namespace quillmere::HelpActions {

void Contents() {
  ShowInformation(LoadText(25));
}

void Tips() {
  ShowInformation(LoadText(26));
}

void Products() {
  ShellExecuteFile(ProductsAddress(TextOffset()), true);
}

void GotoWebsite() {
  ShellExecuteFile(WebsiteAddress(TextOffset()), true);
}

void SendMail() {
  SendFeedbackMail();
}

void About() {
  ShowAboutBox();
}

bool Preferences() {
  return ShowPreferencesDialog() == IdOk;
}

}  // namespace quillmere::HelpActions
