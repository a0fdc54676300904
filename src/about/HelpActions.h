#pragma once

namespace quillmere::HelpActions {

// What the Help menu's commands and File, Preferences do; the main window
// connects its actions to these. Errors are thrown to the caller, whose
// error report shows them.

// The step-by-step guide (text 25) and the tips (text 26) in a message box.
void Contents();
void Tips();

// The maker's products page and home page for the current language, in the
// user's browser. Throws ShellExecuteError when the desktop refuses.
void Products();
void GotoWebsite();

// The feedback mail. Throws ShellExecuteError when the desktop refuses.
void SendMail();

// The About box, modally.
void About();

// The preferences dialog, modally. True when the user left it with OK and
// the settings were saved: the caller then loads them again. Throws
// IniWriteError when saving fails.
bool Preferences();

}  // namespace quillmere::HelpActions
