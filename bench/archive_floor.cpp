// What no cleaning of a plain archive can go below: reading its records and
// computing the two digests every record written anew needs. Given a cleaned
// archive, it reads it record by record (as the cleaning does) and then also
// computes each response's block and payload digests, and prints the
// seconds of each, the best of ROUNDS.
//   archive_floor CLEANED.warc [ROUNDS]
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/archive/ArchiveReader.h"
#include "core/archive/Digest.h"
#include "core/archive/HttpMessage.h"

namespace {

class FileSource : public quillmere::ByteSource {
 public:
  explicit FileSource(int fd) : m_fd(fd) {}
  std::size_t read(char* data, std::size_t size) override {
    const ssize_t n = ::read(m_fd, data, size);
    if (n < 0) {
      std::perror("archive_floor: read");
      std::exit(1);
    }
    return static_cast<std::size_t>(n);
  }

 private:
  int m_fd;
};

// Seconds of one pass; digests: also those of each response.
double pass(const char* path, bool digests, std::size_t& digested) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::perror(path);
    std::exit(1);
  }
  const auto start = std::chrono::steady_clock::now();
  FileSource in(fd);
  quillmere::ArchiveReader reader(in, false);
  quillmere::ArchiveUnit unit;
  std::size_t sum = 0;
  digested = 0;
  while (reader.next(unit)) {
    for (const quillmere::WarcRecord& record : unit.records) {
      if (!digests || record.type() != "response") continue;
      const std::optional<quillmere::HttpMessage> message =
          quillmere::HttpMessage::parse(record.block);
      if (!message) continue;
      const std::string_view head =
          record.block.substr(0, record.block.size() - message->body.size());
      const quillmere::RecordDigests both = quillmere::recordDigestsOf({}, {}, head, message->body);
      sum += both.block.size() + both.payload.size();
      digested += record.block.size();
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ::close(fd);
  if (digests && sum == 0) std::fprintf(stderr, "archive_floor: no responses to digest\n");
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: archive_floor CLEANED.warc [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  double read = 1e9, digests = 1e9;
  std::size_t digested = 0;
  for (int r = 0; r < rounds; ++r) {
    read = std::min(read, pass(argv[1], false, digested));
    digests = std::min(digests, pass(argv[1], true, digested));
  }
  std::printf("%.3f %.3f %zu\n", read, digests, digested);
  return 0;
}
