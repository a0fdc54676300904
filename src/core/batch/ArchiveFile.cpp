/*
 * Streams one archive from its source descriptor through cleanArchive into a file that AtomicFile
 * puts in place. Read and write errors leave cleanArchive as exceptions of different types, and
 * are turned into a failure or an error code before they reach AtomicFile or the caller. The
 * sequential reading and the rereadings share one descriptor, which works because only the former
 * uses its file position. The outcome is settled at the end from what the callbacks recorded.
 */
#include "core/batch/ArchiveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <system_error>

#include "core/archive/ArchiveError.h"
#include "core/archive/ArchiveName.h"
#include "core/batch/AtomicFile.h"
#include "core/batch/BackupName.h"
#include "core/batch/FileDescriptor.h"
#include "core/batch/FileError.h"

namespace quillmere {

namespace {

// Read errors of the source, told apart from write errors of the output.
struct SourceError {
  // Not a std::system_error, so the handler for output errors cannot take it for one of its own.
  std::error_code error;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(int fd) : m_fd(fd) {}
  std::size_t read(char* data, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::read(m_fd, data, size);
      // Zero means the end of the file; a read interrupted by a signal is tried again.
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw SourceError{lastError()};
    }
  }

 private:
  int m_fd;
};

// A reading of its own from the start of a file, whatever the other readings do.
class PositionedSource : public ByteSource {
 public:
  explicit PositionedSource(int fd) : m_fd(fd) {}
  std::size_t read(char* data, std::size_t size) override {
    for (;;) {
      // pread leaves the descriptor's position alone, so a FileSource halfway through the same
      // file is not disturbed.
      const ssize_t n = ::pread(m_fd, data, size, m_offset);
      if (n >= 0) {
        m_offset += n;
        return static_cast<std::size_t>(n);
      }
      if (errno != EINTR) throw SourceError{lastError()};
    }
  }

 private:
  int m_fd;
  off_t m_offset = 0;
};

// Gathers the small pieces an archive is written in (headers, short records
// left as they were) into large writes; a large piece (a page) goes to the
// file from where it is, without a copy.
class FileSink : public ByteSink {
 public:
  explicit FileSink(int fd) : m_fd(fd) {}
  void write(std::string_view bytes) override {
    // Held bytes go out before a large piece, which keeps the order. With 1,000,000 bytes held, a
    // piece of 60,000 would pass 1,048,576, so the held bytes are written and the piece starts the
    // next batch.
    if (bytes.size() >= kDirect || m_held.size() + bytes.size() > kHeld) flush();
    if (bytes.size() >= kDirect) {
      writeOut(bytes);
    } else {
      m_held.append(bytes);
    }
  }
  // Has to be called after the last write: nothing else writes out what is still held.
  void flush() {
    if (m_held.empty()) return;
    writeOut(m_held);
    m_held.clear();
  }

 private:
  static constexpr std::size_t kDirect = 64 * 1024;
  static constexpr std::size_t kHeld = 1 << 20;
  void writeOut(std::string_view bytes) {
    if (const std::error_code error = writeAll(m_fd, bytes)) throw std::system_error(error);
  }
  int m_fd;
  std::string m_held;
};

// Uses SOURCE_DATE_EPOCH rather than the clock, so repeated runs give the same date: "86400"
// becomes 1970-01-02T00:00:00Z. Unset, empty, negative or not wholly numeric values give the epoch
// itself.
std::string dateWithoutRecords() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  struct tm parts;
  char text[32];
  char* end = nullptr;
  const long long seconds = epoch != nullptr ? std::strtoll(epoch, &end, 10) : 0;
  const auto time = static_cast<std::time_t>(seconds);
  // The null test comes first because end is set only when there was a string to parse.
  if (epoch == nullptr || *epoch == '\0' || *end != '\0' || seconds < 0 ||
      ::gmtime_r(&time, &parts) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts) == 0) {
    return "1970-01-01T00:00:00Z";
  }
  return text;
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

PageFailure failureOf(FailureKind kind, const std::string& path, std::error_code error) {
  PageFailure failure;
  failure.kind = kind;
  failure.path = path;
  failure.error = error;
  return failure;
}

}  // namespace

ArchiveFileResult cleanArchiveFile(const PlannedPage& page, const RunOptions& options) {
  ArchiveFileResult result;
  // O_NONBLOCK keeps the opening of a FIFO from waiting for a writer; the check of the file type
  // below then turns it down.
  FileDescriptor fd(::open(page.source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat source;
  std::error_code opened;
  if (fd.get() < 0 || ::fstat(fd.get(), &source) != 0) {
    opened = lastError();
  } else if (!S_ISREG(source.st_mode)) {
    opened = FileError::NotRegularFile;
  }
  if (opened) {
    result.failure = failureOf(FailureKind::Read, page.source, opened);
    return result;
  }
  ArchiveOptions archive;
  archive.remove = options.remove;
  archive.seal = options.seal;
  archive.writing = options.recordWriting;
  archive.listCleaned = options.listCleanedRecords;
  archive.fileName = fileNameOf(page.output);
  archive.fallbackDate = dateWithoutRecords();
  // Each call starts a reading of its own at offset 0. The lambda refers to fd, so it must not be
  // used after this function returns.
  archive.rereading = [&fd] { return std::make_unique<PositionedSource>(fd.get()); };
  const bool compressed = isCompressedArchiveName(page.source);

  // Every way out of cleaning lands here: the archive's framing, the
  // source's reads, memory.
  std::optional<PageFailure> cleaningFailure;
  // Returns false with cleaningFailure set. A std::system_error from the sink passes through, for
  // the code that owns the output to handle.
  const auto clean = [&](ByteSink* sink) {
    try {
      // AtomicFile can ask for the content a second time, for instance when a nameless file cannot
      // be given its name, so each cleaning starts by rewinding.
      if (::lseek(fd.get(), 0, SEEK_SET) != 0) throw SourceError{lastError()};
      FileSource in(fd.get());
      result.archive = cleanArchive(in, compressed, sink, archive);
      return true;
    } catch (const ArchiveError& e) {
      cleaningFailure = failureOf(FailureKind::Archive, page.source, {});
      cleaningFailure->reason = e.what();
    } catch (const SourceError& e) {
      cleaningFailure = failureOf(FailureKind::Read, page.source, e.error);
    } catch (const std::bad_alloc&) {
      cleaningFailure = failureOf(FailureKind::Read, page.source,
                                  std::make_error_code(std::errc::not_enough_memory));
    }
    return false;
  };

  // Without a sink the archive is still read through and counted, and no output or backup is made.
  if (options.dryRun) {
    if (clean(nullptr)) {
      result.outcome = PageOutcome::Counted;
    } else {
      result.failure = cleaningFailure;
    }
    return result;
  }
  WriteRules rules;
  // In place, a source reached through a symbolic link has the link's target replaced and the link
  // kept.
  rules.followLinks = page.writesSource;
  if (options.preserve) {
    rules.like = &source;
    rules.keepTimes = true;
  }
  const bool backs = page.writesSource && options.backups != BackupControl::None;
  const std::string backup =
      backs ? backupName(page.output, options.backups, options.backupSuffix) : std::string();
  std::error_code backupError;
  if (backs) {
    // Called once the new file is complete and synced, so a failed cleaning makes no backup; an
    // error returned here stops the replacement.
    rules.beforeReplacing = [&] {
      // The original stays whole under the backup name: linked there, its
      // bytes need no copy and keep their times and owner.
      backupError = AtomicFile::writeHardLink(backup, page.source);
      return backupError;
    };
  }
  bool unchanged = false;
  const std::error_code written = AtomicFile::write(
      page.output,
      [&](int out) -> std::error_code {
        FileSink sink(out);
        try {
          // This code only makes AtomicFile give up and discard the output; the real reason is in
          // cleaningFailure.
          if (!clean(&sink)) return std::make_error_code(std::errc::io_error);
          sink.flush();
        } catch (const std::system_error& e) {
          return e.code();
        }
        // An archive in place with nothing to clean stays the file it was.
        if (page.writesSource && !result.archive.changed()) {
          unchanged = true;
          // An error is the way to have AtomicFile drop the new file and leave the old one;
          // unchanged marks it as no failure.
          return std::make_error_code(std::errc::operation_canceled);
        }
        return std::error_code();
      },
      rules);
  // written holds an error in the first three cases as well, so the specific causes are tested
  // before it.
  if (unchanged) {
    result.outcome = PageOutcome::Unchanged;
  } else if (cleaningFailure) {
    result.failure = cleaningFailure;
  } else if (backupError) {
    result.failure = failureOf(FailureKind::Backup, backup, backupError);
  } else if (written) {
    result.failure = failureOf(
        written == FileError::OutputIsLink ? FailureKind::OutputIsLink : FailureKind::Write,
        page.output, written);
  } else {
    result.outcome = PageOutcome::Written;
  }
  return result;
}

}  // namespace quillmere
