#pragma once

#include <QString>

#include <string>

namespace quillmere {

class RecentFolderButton;

// The folders of the last runs between the settings file and the window:
// the folder boxes open with the latest, the recent buttons offer them all,
// and each run's own are stored as it starts.
class FolderHistory {
 public:
  FolderHistory(std::string settingsFile, RecentFolderButton* sources, RecentFolderButton* targets);

  struct Latest {
    QString source;  // empty: none, or gone from the disk
    QString target;  // a destination is made when it is missing: kept
  };
  // Reads the lists, hands them to the buttons and gives the latest of each.
  Latest restore();
  // Stores a run's folders (empty: the run had none of that kind). A
  // settings file that cannot be written only loses the lists.
  void remember(const QString& source, const QString& target);

 private:
  std::string m_settingsFile;
  RecentFolderButton* m_sources;
  RecentFolderButton* m_targets;
};

}  // namespace quillmere
