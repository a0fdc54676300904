#pragma once

#include <QString>
#include <QStringList>

namespace quillmere {

// A page name: its extension (from the last dot of the last path component)
// is ".htm" or ".html" in any letter case. Blank names are not pages.
bool isHtmlFileName(const QString& name);

// What the program's arguments ask for (Qt has taken its own options out):
// --help or --version, one existing folder as the source folder, or pages to
// clean at once. Anything else is told: an unknown option ends the program,
// other arguments are named in the window.
class CommandLine {
 public:
  CommandLine() = default;
  explicit CommandLine(QStringList arguments);

  // What "--help" (or "-h") or "--version" print before the program exits;
  // empty when the arguments are for the window.
  QString infoText() const;

  // The message for an option the program does not know ("--bogus: unknown
  // option; see --help"); empty when there is none.
  QString optionError() const;
  // The arguments that are neither the source folder nor pages: a folder
  // that does not exist, a file that is no page, a folder among others.
  QStringList unused() const;

  // Exactly one argument, naming an existing folder (even one called x.htm).
  bool namesSourceFolder() const;
  QString sourceFolder() const;

  // The arguments that name pages, unchanged and in their order; none when
  // the arguments name the source folder.
  QStringList pages() const;

 private:
  QStringList m_arguments;
};

}  // namespace quillmere
