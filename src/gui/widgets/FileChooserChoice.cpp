#include "gui/widgets/FileChooserChoice.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLibraryInfo>

namespace quillmere {

namespace {

bool containsName(const QStringList& names, const QString& name) {
  return names.contains(name, Qt::CaseInsensitive);
}

bool hasPlugin(const QStringList& plugins, const QString& stem) {
  for (const QString& plugin : plugins)
    if (plugin.startsWith(stem, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

FileChooser chooseFileChooser(const FileChooserSession& session) {
  const bool onDisplay = session.platform == QLatin1String("xcb") ||
                         session.platform.startsWith(QLatin1String("wayland"));
  if (!onDisplay) return FileChooser::Qt;
  // Themes that bring the desktop's file dialog; another theme named (qt6ct,
  // say) has none, and a name given wins over what the desktop would pick.
  static const QStringList kChooserThemes = {
      QStringLiteral("gtk3"), QStringLiteral("xdgdesktopportal"), QStringLiteral("flatpak"),
      QStringLiteral("snap"), QStringLiteral("kde")};
  if (!session.platformTheme.isEmpty())
    return containsName(kChooserThemes, session.platformTheme) ? FileChooser::Desktop
                                                               : FileChooser::Qt;
  if (session.sandboxed) return FileChooser::Desktop;
  // The desktops on which Qt loads its GTK theme, or the Plasma one.
  static const QStringList kGtkDesktops = {QStringLiteral("GNOME"), QStringLiteral("X-Cinnamon"),
                                           QStringLiteral("Unity"), QStringLiteral("MATE"),
                                           QStringLiteral("XFCE"),  QStringLiteral("LXDE")};
  const QStringList desktops = session.desktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const QString& desktop : desktops) {
    if (containsName(kGtkDesktops, desktop) &&
        hasPlugin(session.themePlugins, QStringLiteral("libqgtk3")))
      return FileChooser::Desktop;
    if (desktop.compare(QLatin1String("KDE"), Qt::CaseInsensitive) == 0 &&
        hasPlugin(session.themePlugins, QStringLiteral("KDEPlasmaPlatformTheme")))
      return FileChooser::Desktop;
  }
  return FileChooser::Qt;
}

FileChooserSession currentFileChooserSession() {
  FileChooserSession session;
  session.platform = QGuiApplication::platformName();
  session.desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
  session.platformTheme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME");
  session.themePlugins =
      QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes"))
          .entryList(QDir::Files);
  session.sandboxed =
      QFile::exists(QStringLiteral("/.flatpak-info")) || !qEnvironmentVariableIsEmpty("SNAP");
  return session;
}

void applyFileChooser(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog,
                   chooseFileChooser(currentFileChooserSession()) == FileChooser::Qt);
  // Enter in Qt's own dialog takes the name typed and closes the dialog, but
  // leaves the name's completions open over the window, taking the next key.
  QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] {
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
      if (completer->popup()) completer->popup()->hide();
  });
}

}  // namespace quillmere
