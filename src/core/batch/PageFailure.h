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
  std::string page;          // the entry as listed
  std::string path;          // the file or folder the failure is about
  std::error_code error;     // the system's reason, where there is one
  std::string otherPage;     // SharedOutput: the earlier page, as listed
  std::string reason;        // Archive: where and why reading it failed
  std::size_t position = 0;  // 1-based place in the run's list, once the run tells it

  // One line in English naming the file it is about first, e.g.
  // "/out/a.htm: cannot write the cleaned page: No space left on device" or
  // "a.htm: output is a symbolic link: /out/a.htm".
  std::string Describe() const;
  // Passed over, rather than failed: the entry is no page to clean.
  bool passedOver() const {
    return kind == FailureKind::Missing || kind == FailureKind::NotRegular ||
           kind == FailureKind::Special;
  }
};

}  // namespace quillmere
