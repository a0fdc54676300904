// How fast the kernel copies cached pages into memory and back, by where the
// buffer starts past a 4 KiB boundary: every page of a folder is read into
// one buffer at each offset in turn, round after round, and written from it
// into a nameless file that is then dropped. Prints the median of each offset
// beside the one at a boundary. Page buffers are placed by what this shows
// (see PageFile.cpp).
//
// Usage: copy_placement FOLDER [SCRATCH]
//   FOLDER   the pages, read recursively (warm them first: they are read from the cache)
//   SCRATCH  a folder on the disk to be written to (default: /tmp)
// Environment:
//   ROUNDS   rounds (default: 7)

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Offset {
  std::size_t bytes;
  std::vector<double> readSeconds, writeSeconds;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Reads every page into buffer, then writes it out; the two times of one pass.
bool pass(const std::vector<std::string>& pages, char* buffer, std::size_t room,
          const std::string& scratch, double& readSeconds, double& writeSeconds) {
  readSeconds = writeSeconds = 0;
  for (const std::string& page : pages) {
    const auto start = Clock::now();
    const int in = ::open(page.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    std::size_t got = 0;
    for (ssize_t n; got < room && (n = ::read(in, buffer + got, room - got)) > 0;) got += n;
    ::close(in);
    const auto read = Clock::now();
    const int out = ::open(scratch.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (out < 0) return false;
    for (std::size_t put = 0; put < got;) {
      const ssize_t n = ::write(out, buffer + put, got - put);
      if (n <= 0) break;
      put += static_cast<std::size_t>(n);
    }
    ::close(out);
    readSeconds += std::chrono::duration<double>(read - start).count();
    writeSeconds += std::chrono::duration<double>(Clock::now() - read).count();
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: copy_placement FOLDER [SCRATCH]\n");
    return 2;
  }
  const std::string scratch = argc == 3 ? argv[2] : "/tmp";
  const int rounds = std::getenv("ROUNDS") ? std::atoi(std::getenv("ROUNDS")) : 7;
  std::vector<std::string> pages;
  std::uintmax_t largest = 0, total = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1], error)) {
    if (!entry.is_regular_file()) continue;
    pages.push_back(entry.path().string());
    largest = std::max(largest, entry.file_size());
    total += entry.file_size();
  }
  if (error || pages.empty()) {
    std::fprintf(stderr, "copy_placement: %s: no pages to read\n", argv[1]);
    return 2;
  }

  // One buffer on a 4 KiB boundary, used at each offset from it.
  const std::size_t room = static_cast<std::size_t>(largest) + 1;
  const std::size_t size = (room + 2 * 4096 + 4095) / 4096 * 4096;
  std::unique_ptr<char, decltype(&std::free)> buffer(
      static_cast<char*>(std::aligned_alloc(4096, size)), &std::free);
  std::vector<Offset> offsets;
  for (const std::size_t at : {0, 8, 16, 31, 32, 64, 2048, 4064, 4065, 4080})
    offsets.push_back({at, {}, {}});
  for (int r = 0; r < rounds; ++r) {
    for (Offset& offset : offsets) {
      double read, write;
      if (!pass(pages, buffer.get() + offset.bytes, room, scratch, read, write)) {
        std::fprintf(stderr, "copy_placement: cannot read the pages or write into %s\n",
                     scratch.c_str());
        return 1;
      }
      offset.readSeconds.push_back(read);
      offset.writeSeconds.push_back(write);
    }
  }
  const double read0 = median(offsets.front().readSeconds);
  const double write0 = median(offsets.front().writeSeconds);
  std::printf("%zu pages, %.1f MB; median of %d rounds\n", pages.size(), total / 1e6, rounds);
  std::printf("%8s %10s %8s %10s %8s\n", "offset", "read s", "x of 0", "write s", "x of 0");
  for (const Offset& offset : offsets) {
    const double read = median(offset.readSeconds), write = median(offset.writeSeconds);
    std::printf("%8zu %10.3f %8.2f %10.3f %8.2f\n", offset.bytes, read, read / read0, write,
                write / write0);
  }
  return 0;
}
