/*
 * Sorts the program's arguments by name and, for a single one, by whether it is a folder on disk.
 * The queries only read the stored list and work out their answer anew on each call. A caller
 * should ask infoText before optionError, which would report --help and --version as unknown.
 */
#include "gui/CommandLine.h"

#include "core/archive/ArchiveName.h"
#include "core/batch/PageFile.h"
#include "gui/FileNameText.h"
#include "gui/VersionText.h"
#include "gui/widgets/BlankText.h"

namespace quillmere {

namespace {

// Kept to Latin-1 characters, as infoText converts it with fromLatin1.
constexpr const char* kUsage =
    "Usage: quillmere [FOLDER | PAGE...]\n"
    "Removes scripts, inline frames and comments from saved web pages.\n"
    "\n"
    "  FOLDER     opens the window with this folder as the source folder\n"
    "  PAGE...    .htm and .html pages: lists them and cleans them of scripts,\n"
    "             inline frames and comments at once\n"
    "  -h, --help shows this text and exits\n"
    "  --version  shows the version and exits\n";

}  // namespace

bool isHtmlFileName(const QString& name) {
  if (isBlank(name)) return false;
  // Without a slash lastIndexOf gives -1, so the whole name is taken. Cutting the folders off
  // first keeps their dots out: "site.htm/page" leaves "page", which has no extension and is
  // refused.
  const QString component = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = component.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  const QString extension = component.mid(dot);
  return extension.compare(QLatin1String(".htm"), Qt::CaseInsensitive) == 0 ||
         extension.compare(QLatin1String(".html"), Qt::CaseInsensitive) == 0;
}

CommandLine::CommandLine(QStringList arguments) : m_arguments(std::move(arguments)) {}

QString CommandLine::infoText() const {
  // Help wins when both options are given, wherever they stand.
  if (m_arguments.contains(QLatin1String("--help")) || m_arguments.contains(QLatin1String("-h")))
    return QString::fromLatin1(kUsage);
  if (m_arguments.contains(QLatin1String("--version")))
    return QStringLiteral("Quillmere") + programVersionText() + QLatin1Char('\n');
  return {};
}

QString CommandLine::optionError() const {
  for (const QString& argument : m_arguments) {
    // A lone "-" is let through, and so is a page whose name starts with a dash, such as
    // "-old.htm". The first unknown option ends the search.
    if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1 && !isHtmlFileName(argument))
      return argument + QStringLiteral(": unknown option; see --help");
  }
  return {};
}

QStringList CommandLine::unused() const {
  if (namesSourceFolder()) return {};
  QStringList unused;
  for (const QString& argument : m_arguments)
    if (!isHtmlFileName(argument)) unused << argument;
  return unused;
}

bool CommandLine::namesSourceFolder() const {
  return m_arguments.size() == 1 && isFolder(fileNameBytes(m_arguments.first()));
}

QString CommandLine::sourceFolder() const {
  // The size check in namesSourceFolder keeps first() from being called on an empty list.
  return namesSourceFolder() ? m_arguments.first() : QString();
}

QStringList CommandLine::pages() const {
  // A folder called x.htm would otherwise pass the name test below and be listed as a page.
  if (namesSourceFolder()) return {};
  QStringList pages;
  for (const QString& argument : m_arguments)
    if (isHtmlFileName(argument) || isArchiveName(fileNameBytes(argument))) pages << argument;
  return pages;
}

}  // namespace quillmere
