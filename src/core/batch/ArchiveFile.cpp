#include "core/batch/ArchiveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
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
  std::error_code error;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(int fd) : fd_(fd) {}
  std::size_t read(char* data, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::read(fd_, data, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw SourceError{LastError()};
    }
  }

 private:
  int fd_;
};

class FileSink : public ByteSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override {
    if (const std::error_code error = WriteAll(fd_, bytes)) throw std::system_error(error);
  }

 private:
  int fd_;
};

std::string DateOf(const struct timespec& time) {
  struct tm parts;
  char text[32];
  if (::gmtime_r(&time.tv_sec, &parts) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts) == 0) {
    return "1970-01-01T00:00:00Z";
  }
  return text;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

PageFailure FailureOf(FailureKind kind, const std::string& path, std::error_code error) {
  PageFailure failure;
  failure.kind = kind;
  failure.path = path;
  failure.error = error;
  return failure;
}

}  // namespace

ArchiveFileResult CleanArchiveFile(const PlannedPage& page, const RunOptions& options) {
  ArchiveFileResult result;
  FileDescriptor fd(::open(page.source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat source;
  std::error_code opened;
  if (fd.get() < 0 || ::fstat(fd.get(), &source) != 0) {
    opened = LastError();
  } else if (!S_ISREG(source.st_mode)) {
    opened = FileError::NotRegularFile;
  }
  if (opened) {
    result.failure = FailureOf(FailureKind::Read, page.source, opened);
    return result;
  }
  ArchiveOptions archive;
  archive.remove = options.remove;
  archive.seal = options.seal;
  archive.writing = options.recordWriting;
  archive.listCleaned = options.listCleanedRecords;
  archive.fileName = FileNameOf(page.output);
  archive.fallbackDate = DateOf(source.st_mtim);
  const bool compressed = IsCompressedArchiveName(page.source);

  // Every way out of cleaning lands here: the archive's framing, the
  // source's reads, memory.
  std::optional<PageFailure> cleaningFailure;
  const auto clean = [&](ByteSink* sink) {
    try {
      if (::lseek(fd.get(), 0, SEEK_SET) != 0) throw SourceError{LastError()};
      FileSource in(fd.get());
      result.archive = CleanArchive(in, compressed, sink, archive);
      return true;
    } catch (const ArchiveError& e) {
      cleaningFailure = FailureOf(FailureKind::Archive, page.source, {});
      cleaningFailure->reason = e.what();
    } catch (const SourceError& e) {
      cleaningFailure = FailureOf(FailureKind::Read, page.source, e.error);
    } catch (const std::bad_alloc&) {
      cleaningFailure = FailureOf(FailureKind::Read, page.source,
                                  std::make_error_code(std::errc::not_enough_memory));
    }
    return false;
  };

  if (options.dryRun) {
    if (clean(nullptr)) {
      result.outcome = PageOutcome::Counted;
    } else {
      result.failure = cleaningFailure;
    }
    return result;
  }
  WriteRules rules;
  rules.followLinks = page.writesSource;
  if (options.preserve) {
    rules.like = &source;
    rules.keepTimes = true;
  }
  const bool backs = page.writesSource && options.backups != BackupControl::None;
  const std::string backup =
      backs ? BackupName(page.output, options.backups, options.backupSuffix) : std::string();
  std::error_code backupError;
  if (backs) {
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
          if (!clean(&sink)) return std::make_error_code(std::errc::io_error);
        } catch (const std::system_error& e) {
          return e.code();
        }
        // An archive in place with nothing to clean stays the file it was.
        if (page.writesSource && !result.archive.changed()) {
          unchanged = true;
          return std::make_error_code(std::errc::operation_canceled);
        }
        return std::error_code();
      },
      rules);
  if (unchanged) {
    result.outcome = PageOutcome::Unchanged;
  } else if (cleaningFailure) {
    result.failure = cleaningFailure;
  } else if (backupError) {
    result.failure = FailureOf(FailureKind::Backup, backup, backupError);
  } else if (written) {
    result.failure = FailureOf(
        written == FileError::OutputIsLink ? FailureKind::OutputIsLink : FailureKind::Write,
        page.output, written);
  } else {
    result.outcome = PageOutcome::Written;
  }
  return result;
}

}  // namespace quillmere
