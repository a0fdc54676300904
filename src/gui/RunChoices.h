#pragma once

#include <QString>
#include <QStringList>

#include "core/batch/RunDescription.h"
#include "core/seal/SealSettings.h"
#include "core/text/CleaningPasses.h"
#include "settings/Preferences.h"

namespace quillmere {

// What the window's controls say about the run Start begins, read once as it
// is pressed.
struct RunChoices {
  bool byFolder = false;
  QString sourceFolder;
  bool includeSubfolders = false;
  bool searchArchives = false;
  QStringList files;  // the listed pages, when not by folder
  bool inPlace = false;
  QString targetFolder;  // as typed
  bool rebuildStructure = false;
  RemoveKinds kinds;
  Sealing sealing{};
  bool dryRun = false;
  // The stored choices as the last OK of Preferences left them.
  PreferenceValues preferences;
};

// The run those choices describe, for the core to plan, and the folder its
// results go to; or, when the choices make no run, the message saying why.
struct ChosenRun {
  RunDescription description;
  QString resultFolder;
  QString refusal;  // empty: the choices make a run
};

ChosenRun describeRun(const RunChoices& choices);

// A source folder that a run can search.
bool isExistingFolder(const QString& path);

}  // namespace quillmere
