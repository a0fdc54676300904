#include "gui/RunChoices.h"

#include <QFileInfo>

#include <string>
#include <vector>

#include "core/archive/ArchiveName.h"
#include "core/batch/PageFile.h"
#include "core/batch/RunOptionsError.h"
#include "gui/FileNameText.h"
#include "gui/widgets/BlankText.h"
#include "i18n/Text.h"

namespace quillmere {

namespace {

// Every name the window cleans: a backup must never end like one.
const std::vector<std::string> kPageEndings = {"htm", "html", "warc", "warc.gz"};

ChosenRun refused(QString message) {
  ChosenRun refusal;
  refusal.refusal = std::move(message);
  return refusal;
}

}  // namespace

bool isExistingFolder(const QString& path) {
  return !path.isEmpty() && isFolder(fileNameBytes(path));
}

ChosenRun describeRun(const RunChoices& choices) {
  const bool byFolder = choices.byFolder;
  const QString& sourceFolder = choices.sourceFolder;
  if (byFolder && !isExistingFolder(sourceFolder))
    return refused(uiText(Text::SourceFolderMissing));
  const bool inPlace = choices.inPlace;
  const QString& targetFolder = choices.targetFolder;
  // Taken against the working folder, which the user does not see.
  if (!inPlace && !isBlank(targetFolder) && !trimBlanks(targetFolder).startsWith(QLatin1Char('/')))
    return refused(uiText(Text::RelativeDestination, {targetFolder}));
  ChosenRun chosen;
  RunDescription& run = chosen.description;
  RunOptions& options = run.options;
  options.destination = inPlace ? Destination::InPlace : Destination::Folder;
  options.destinationFolder = inPlace ? std::string() : fileNameBytes(targetFolder);
  // Rebuilding keeps a folder's name and the tree below it, and a page's
  // own folder's name; otherwise every page goes into the destination.
  const bool rebuild = choices.rebuildStructure;
  run.folderLayout = rebuild ? FolderLayout::SourceTree : FolderLayout::Flat;
  run.pageLayout = rebuild ? FolderLayout::ParentFolder : FolderLayout::Flat;
  const PreferenceValues& stored = choices.preferences;
  const LineBreakMode breaks = stored.keepLineBreaks ? LineBreakMode::Keep : LineBreakMode::CrLf;
  options.remove = RemoveSettings(choices.kinds, breaks, stored.styles);
  options.seal.level = choices.sealing;
  options.dryRun = choices.dryRun;
  // The originals of pages rewritten in place, kept as the command line keeps them.
  options.backups = stored.backups;
  options.backupSuffix = stored.backupSuffix;
  if (options.backups != BackupControl::None &&
      checkBackupSuffix(options.backupSuffix, kPageEndings))
    return refused(uiText(Text::BackupSuffixRefused, {fileNameText(options.backupSuffix)}));
  // Pages that would replace their sources are counted by the plan and the
  // user is asked before any is written.
  options.overwriteSources = true;
  options.jobs = 0;  // one page per processor, as the command line
  run.skipDestination = true;
  if (byFolder) {
    run.sources.push_back({fileNameBytes(sourceFolder), {}, true, choices.includeSubfolders});
    if (choices.searchArchives) run.extensions = kArchiveExtensions;
  } else {
    for (const QString& file : choices.files)
      run.sources.push_back({fileNameBytes(file), {}, false, false});
  }
  // A blank destination is the only problem the window's options can have.
  if (checkOptions(options)) return refused(uiText(Text::DestinationMissing));
  // In place the results are beside their sources: the folder searched, or
  // the first page's own.
  chosen.resultFolder = !inPlace   ? targetFolder
                        : byFolder ? sourceFolder
                                   : QFileInfo(choices.files.value(0)).absolutePath();
  return chosen;
}

}  // namespace quillmere
