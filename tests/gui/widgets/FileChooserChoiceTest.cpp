/*
 * Runs a table of sessions through chooseFileChooser, which decides between the desktop's file
 * chooser and Qt's own. A session is given as plain values (platform, desktop names, requested
 * theme, theme plugin files and a sandbox flag), so no such desktop has to be running.
 */
#include "gui/widgets/FileChooserChoice.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(FileChooserChoiceTest, TheDesktopsChooserOnlyWhereQtLoadsAThemeWithOne) {
  const QStringList gtk = {QStringLiteral("libqgtk3.so")};
  const QStringList plasma = {QStringLiteral("KDEPlasmaPlatformTheme6.so")};
  const QStringList none;
  struct Case {
    const char* name;
    FileChooserSession session;
    FileChooser expected;
  };
  // The cases also fix what outweighs what. A requested theme beats the desktop's name: "gtk3"
  // works with no desktop named, and "qt6ct" gives Qt's chooser even on GNOME. The platform beats
  // both, so "offscreen" gives Qt's chooser although GNOME and "gtk3" are named.
  const Case cases[] = {
      {"GNOME with the GTK theme", {"xcb", "GNOME", "", gtk}, FileChooser::Desktop},
      {"Ubuntu's list of names on Wayland",
       {"wayland", "ubuntu:GNOME", "", gtk},
       FileChooser::Desktop},
      {"GNOME without the GTK theme installed", {"xcb", "GNOME", "", none}, FileChooser::Qt},
      {"Plasma with its theme", {"wayland", "KDE", "", plasma}, FileChooser::Desktop},
      {"Plasma without its theme", {"xcb", "KDE", "", gtk}, FileChooser::Qt},
      {"the portal asked for by name",
       {"xcb", "sway", "xdgdesktopportal", none},
       FileChooser::Desktop},
      {"the GTK theme asked for elsewhere", {"xcb", "", "gtk3", gtk}, FileChooser::Desktop},
      {"a theme without a chooser asked for on GNOME",
       {"xcb", "GNOME", "qt6ct", gtk},
       FileChooser::Qt},
      {"a sandbox goes through the portal",
       {"wayland", "sway", "", none, true},
       FileChooser::Desktop},
      {"a desktop Qt has no theme for", {"xcb", "i3", "", gtk}, FileChooser::Qt},
      {"no desktop named", {"xcb", "", "", gtk}, FileChooser::Qt},
      {"offscreen, as in the tests", {"offscreen", "GNOME", "gtk3", gtk}, FileChooser::Qt},
      {"no display at all", {"minimal", "KDE", "", plasma}, FileChooser::Qt},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseFileChooser(c.session), c.expected) << c.name;
}

}  // namespace
}  // namespace quillmere
