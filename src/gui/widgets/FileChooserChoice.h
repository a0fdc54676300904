#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

namespace quillmere {

// Whose file chooser a dialog shows: the desktop's (the platform dialog Qt's
// GTK or Plasma theme or the desktop portal gives) or Qt's own.
enum class FileChooser { Desktop, Qt };

// What decides it, read from the session the program runs in.
struct FileChooserSession {
  QString platform;          // Qt's platform plugin: xcb, wayland, offscreen...
  QString desktop;           // XDG_CURRENT_DESKTOP: names separated by ':'
  QString platformTheme;     // QT_QPA_PLATFORMTHEME, empty when not set
  QStringList themePlugins;  // the platform theme plugins installed, by file name
  bool sandboxed = false;    // in a Flatpak or Snap, where Qt goes through the portal
};

// The desktop's chooser where Qt will load a theme that has one: the theme
// asked for by name, or the one Qt picks for a GTK or Plasma desktop when it
// is installed, or the portal in a sandbox. Qt's own on other platforms
// (offscreen in the tests) and desktops.
FileChooser chooseFileChooser(const FileChooserSession& session);

// The session of this process.
FileChooserSession currentFileChooserSession();

// Lets dialog use the desktop's chooser when chooseFileChooser says so, or
// keeps it on Qt's own, whose completions then close with it.
void applyFileChooser(QFileDialog& dialog);

}  // namespace quillmere
