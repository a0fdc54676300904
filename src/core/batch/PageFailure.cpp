/*
 * Words a failure as one English line. The kind picks the sentence and which fields go in it: the
 * system's error passes through reasonOf, while an archive brings its own reason text. An entry's
 * own failure goes through describe; a folder's failure shared by many entries goes through
 * describeShared, which adds the counts.
 */
#include "core/batch/PageFailure.h"

namespace quillmere {

namespace {

std::string reasonOf(const std::error_code& error) {
  // Compared as a condition, so ENOENT matches in the generic category, which planPages stores, as
  // well as in the system one.
  if (error == std::errc::no_such_file_or_directory) return "no such file";
  if (error == std::errc::is_a_directory) return "is a folder";
  return error.message();
}

std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string PageFailure::describe() const {
  switch (kind) {
    case FailureKind::Missing:
    case FailureKind::NotRegular:
      return page + ": passed over: " + reasonOf(error);
    case FailureKind::Folder:
      return path + ": cannot create the folder: " + reasonOf(error);
    case FailureKind::Read:
      return page + (copy ? ": cannot read the file: " : ": cannot read the page: ") +
             reasonOf(error);
    case FailureKind::Write:
      return path + (copy ? ": cannot write the copy: " : ": cannot write the cleaned page: ") +
             reasonOf(error);
    case FailureKind::OutputIsLink:
      return page + ": output is a symbolic link: " + path;
    case FailureKind::OutsideDestination:
      return page +
             ": the output folder leads outside the destination through a symbolic link: " + path;
    case FailureKind::OwnSource:
      return page + ": the output is the page itself: " + path;
    case FailureKind::Backup:
      return path + ": cannot keep the original as a backup: " + reasonOf(error) +
             "; the page was left as it was";
    case FailureKind::Special:
      return page + ": not copied: a FIFO, socket or device";
    case FailureKind::Archive:
      return page + ": cannot clean the archive: " + reason + "; nothing was written";
    case FailureKind::SharedOutput:
      return page + ": would overwrite the cleaned copy of " + otherPage + ": " + path;
  }
  // Reached only if kind holds no named enumerator; without a default in the switch, compilers can
  // warn of a kind left out.
  return page;
}

// Any kind but Folder gets the symbolic link wording, so only the two folder kinds belong here.
std::string PageFailure::describeShared(std::size_t pages, std::size_t files) const {
  std::string what =
      kind == FailureKind::Folder
          ? path + ": cannot create the folder: " + reasonOf(error)
          : path + ": the folder leads outside the destination through a symbolic link";
  // A zero count is left out: 2 pages and 1 file give "2 pages and 1 other file", 0 and 1 give "1
  // other file".
  std::string count;
  if (pages > 0) count = counted(pages, "page", "pages");
  if (pages > 0 && files > 0) count += " and ";
  if (files > 0) count += counted(files, "other file", "other files");
  return what + "; " + count + " not written";
}

std::string describeUnreadFolder(const std::string& folder, const std::string& reason) {
  return folder + ": cannot read the folder: " + reason;
}

}  // namespace quillmere
