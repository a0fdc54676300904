/*
 * Carries the recent folders between the settings file, which holds them as bytes, and the two
 * buttons, which show them as text. The lists are not kept here: restore and remember each load
 * them from the file afresh, so remember does not depend on restore having run first.
 */
#include "gui/FolderHistory.h"

#include <QStringList>

#include <utility>

#include "core/batch/PageFile.h"
#include "gui/FileNameText.h"
#include "gui/widgets/RecentFolderButton.h"
#include "settings/IniFile.h"
#include "settings/RecentFolders.h"

namespace quillmere {

namespace {

QStringList texts(const std::vector<std::string>& folders) {
  QStringList list;
  for (const std::string& folder : folders) list << fileNameText(folder);
  return list;
}

}  // namespace

// The buttons are borrowed, not owned, and must still exist whenever restore or remember is
// called.
FolderHistory::FolderHistory(std::string settingsFile, RecentFolderButton* sources,
                             RecentFolderButton* targets)
    : m_settingsFile(std::move(settingsFile)), m_sources(sources), m_targets(targets) {}

FolderHistory::Latest FolderHistory::restore() {
  RecentFolders recent;
  recent.load(m_settingsFile);
  m_sources->setFolders(texts(recent.sources));
  m_targets->setFolders(texts(recent.targets));
  Latest latest;
  // A source folder that is gone would only disable Start.
  if (!recent.sources.empty() && isFolder(recent.sources.front()))
    latest.source = fileNameText(recent.sources.front());
  if (!recent.targets.empty()) latest.target = fileNameText(recent.targets.front());
  return latest;
}

void FolderHistory::remember(const QString& source, const QString& target) {
  RecentFolders recent;
  recent.load(m_settingsFile);
  RecentFolders::remember(recent.sources, fileNameBytes(source));
  RecentFolders::remember(recent.targets, fileNameBytes(target));
  try {
    recent.save(m_settingsFile);
  } catch (const IniWriteError&) {
  }
  // Done after a failed save too, so the buttons show this run's folders even when the file does
  // not hold them.
  m_sources->setFolders(texts(recent.sources));
  m_targets->setFolders(texts(recent.targets));
}

}  // namespace quillmere
