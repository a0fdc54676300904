#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/CleaningPasses.h"

namespace quillmere {

// What the engine tells its caller after each cleaned page. The counts are
// the run's totals up to and including this page; `page` holds its own.
struct ProgressReport {
  std::int64_t Total = 0;      // entries in the file list
  std::int64_t Current = 0;    // 1-based position of the page just cleaned
  std::int64_t Remaining = 0;  // Total - Current + 1
  std::int64_t Processed = 0;  // entries cleaned so far, this one included
  std::int64_t ScriptCount = 0;
  std::int64_t IFrameCount = 0;
  std::int64_t CommentCount = 0;
  std::string FileName;    // exactly as in the file list
  std::string OutputName;  // where the cleaned page went (or would go)
  BlockCounts page;        // removed from this page alone
  bool written = false;    // the output file was written
  bool failed = false;     // the page could not be read or written (see OnFailure)
};

// Set Skip to pass over every remaining entry, Stop to end the run.
using TScriptRemoverProgress = std::function<void(const ProgressReport&, bool& Skip, bool& Stop)>;

// Something of the run that did not go as asked, with its reason.
struct FailureReport {
  enum class Kind {
    Missing,     // a listed entry does not exist (passed over)
    NotRegular,  // a listed entry is a folder, FIFO, device... (passed over)
    Folder,      // an output folder could not be made
    Read,        // the page could not be read
    Write,       // the cleaned page could not be written
  };
  Kind kind;
  std::string path;    // the entry as listed, or the folder
  std::string reason;  // the system's words
};
using TScriptRemoverFailure = std::function<void(const FailureReport&)>;

// One batch run. Make one object per run, set it up, call Run once.
class TlmScriptRemover {
 public:
  TlmScriptRemover() = default;
  TlmScriptRemover(const TlmScriptRemover&) = delete;
  TlmScriptRemover& operator=(const TlmScriptRemover&) = delete;

  static std::string MakeTag(std::string_view name, bool opening);

  void SetFileList(const std::vector<std::string>* list) { FileList = list; }
  void SetSourcePath(const std::string& path);
  void SetTargetPath(const std::string& path);
  void SetSaveToSameDir(bool value) { SaveToSameDir = value; }
  void SetStructureMode(std::uint8_t value) { StructureMode = value; }
  void SetRemoveMode(std::uint8_t value) { RemoveMode = value; }
  void SetIncludeIFrames(bool value) { IncludeIFrames = value; }
  // The kinds and the line breaks in one value; it takes the place of
  // SetRemoveMode and SetIncludeIFrames.
  void SetRemoveSettings(const RemoveSettings& value) { Settings = value; }
  void SetOnProgress(TScriptRemoverProgress callback) { OnProgress = std::move(callback); }
  void SetOnFailure(TScriptRemoverFailure callback) { OnFailure = std::move(callback); }
  // Pages cleaned at once; reports still come in list order on the calling
  // thread, with the same totals as one job. 0 means the number of processors.
  void SetJobs(unsigned jobs) { Jobs = jobs; }
  // Count what would be removed; create and write nothing.
  void SetDryRun(bool value) { DryRun = value; }

  // Why Run would refuse to start (a blank target while results do not go to
  // the sources), or empty when it can run.
  std::string CheckSettings(bool byFolder) const;

  // Cleans the list; throws std::invalid_argument, before anything is written,
  // when CheckSettings(byFolder) is not empty.
  void Run(bool byFolder);

  // Cleans one page file into outputFile. Returns false, after reporting the
  // reason, when the page could not be read or written.
  bool CleanFile(const std::string& sourceFile, const std::string& outputFile,
                 ProgressReport* report = nullptr);

  std::int64_t GetScriptCount() const { return ScriptCount; }
  std::int64_t GetIFrameCount() const { return IFrameCount; }
  std::int64_t GetCommentCount() const { return CommentCount; }

 private:
  struct Entry;
  struct Plan;
  Entry Prepare(const Plan& plan, std::size_t index, bool clean);
  void Clean(Entry& entry) const;
  void Finish(Entry& entry, std::int64_t total, bool& skip, bool& stop);
  void RunSequential(const Plan& plan, std::int64_t total);
  void RunParallel(const Plan& plan, std::int64_t total, unsigned jobs);

  const std::vector<std::string>* FileList = nullptr;
  std::int64_t ScriptCount = 0;
  std::int64_t IFrameCount = 0;
  std::int64_t CommentCount = 0;
  std::string TargetPath;
  std::string SourcePath;
  TScriptRemoverProgress OnProgress;
  TScriptRemoverFailure OnFailure;
  bool SaveToSameDir = false;
  bool ByFolder = true;
  std::uint8_t StructureMode = 0;
  std::uint8_t RemoveMode = 0;
  bool IncludeIFrames = false;
  std::optional<RemoveSettings> Settings;
  unsigned Jobs = 1;
  bool DryRun = false;
  std::int64_t Processed = 0;
  std::string lastFolder_;        // the output folder made last
  bool lastFolderFresh_ = false;  // made by this run: it holds only pages the run wrote
};

}  // namespace quillmere
