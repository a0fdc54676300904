#pragma once

#include <cstddef>
#include <string>
#include <system_error>

namespace quillmere {

enum class FailureKind {
  Missing,             // a listed entry does not exist (passed over)
  NotRegular,          // a folder, FIFO, device... named like a page (passed over)
  Folder,              // the output folder could not be made
  Read,                // the page could not be read (or cleaned: memory)
  Write,               // the cleaned page could not be written
  OutputIsLink,        // the output name is a symbolic link: not written through
  OutsideDestination,  // the output folder is reached through a link that leaves the destination
  OwnSource,           // the output is the page itself and overwriting sources was not allowed
  SharedOutput,        // an earlier page of the run has the same output
  Backup,              // the original could not be kept under its backup name: not rewritten
  Special,             // a FIFO, socket or device among the files to copy (passed over)
  Archive,             // a web archive whose framing is broken: nothing written, see reason
};

// One page (or its folder) that did not go as asked.
struct PageFailure {
  FailureKind kind = FailureKind::Read;
  std::string page;               // the entry as listed
  std::string path;               // the file or folder the failure is about
  std::error_code error;          // the system's reason, where there is one
  std::string otherPage;          // SharedOutput: the earlier page, as listed
  std::size_t otherPosition = 0;  // and its 1-based place in the list
  std::string reason;             // Archive: where and why reading it failed
  std::size_t position = 0;       // 1-based place in the run's list, once the run tells it
  bool copy = false;              // the entry is a file that is not a page, to be copied as it is
  // Set by the run: false for an entry passed over on purpose rather than
  // failed (a FIFO among the files to copy, an entry of a folder searched
  // that is no regular file), which a front end may tell as a note or not at all.
  bool isFailure = true;

  // One line in English naming the file it is about first, e.g.
  // "/out/a.htm: cannot write the cleaned page: No space left on device" or
  // "a.htm: output is a symbolic link: /out/a.htm". The one wording of each
  // failure in English; the window's texts are its translations.
  std::string describe() const;
  // The one line for a failure of a folder (Folder, OutsideDestination)
  // that every entry below it shares, with how many pages and other files
  // were not written for it: "/out/site: cannot create the folder:
  // Permission denied; 2333 pages not written".
  std::string describeShared(std::size_t pages, std::size_t files) const;
  // Passed over, rather than failed: the entry is no page to clean.
  bool passedOver() const {
    return kind == FailureKind::Missing || kind == FailureKind::NotRegular ||
           kind == FailureKind::Special;
  }
};

// "site/private: cannot read the folder: Permission denied".
std::string describeUnreadFolder(const std::string& folder, const std::string& reason);

}  // namespace quillmere
