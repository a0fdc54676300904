#include "cli/Filter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/ExitCodes.h"
#include "core/seal/SealedCleaning.h"
#include "core/text/Utf16Page.h"

namespace quillmere::cli {

namespace {

// Reads standard input to its end; returns 0 or the errno.
int readAll(std::string& bytes) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

int runFilter(const Options& options, Console& console) {
  std::string page;
  if (const int error = readAll(page)) {
    console.error(std::string("-: cannot read standard input: ") + std::strerror(error));
    return kExitPagesFailed;
  }
  const BlockCounts counts = cleanInItsEncoding(page, [&](std::string& bytes) {
    return cleanAndSealPage(
        bytes, RemoveSettings{options.kinds, options.lineBreaks, options.styles}, options.seal);
  });

  // The cleaned page is the whole job here: a reader that went away before
  // it had all of it got a page cut short, which its caller must learn of.
  int status = kExitDone;
  if (!options.dryRun && !console.out(page)) {
    const std::string why = console.outError();
    console.error(
        "-: cannot write standard output: " +
        (why.empty() ? std::string("the reader closed it before the end (broken pipe)") : why));
    status = kExitPagesFailed;
  }
  if (!options.quiet) console.errText(resultText(options.kinds, counts) + "\n");
  return status;
}

}  // namespace quillmere::cli
