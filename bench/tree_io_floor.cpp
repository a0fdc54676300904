// What a run into a fresh destination costs without any cleaning, beside
// `cp -r` of the same tree: every page is read whole into one buffer and
// written out again, in the folders a run makes, with the system calls a run
// makes, round after round and interleaved with `cp -r` (and with
// quillmere-cli when QUILLMERE_CLI is set), each into a fresh copy of the
// destination. The ways of writing:
//   nameless  written into a nameless file (O_TMPFILE) of the output folder
//             and named once whole (linkat), as a run writes every page
//   direct    created under its own name (O_CREAT | O_EXCL) and written
//             there: cheaper, but a kill leaves a page cut short under its name
//   kernel    created under its own name and filled by copy_file_range from
//             the source, as cp does, never passing through the program
// Prints the median seconds of each and its ratio to `cp -r`: the ratio of
// `nameless` is the floor of `quillmere-cli -j 1 ... -o` against `cp -r`.
//
// Usage: tree_io_floor TREE [SCRATCH]
//   TREE     a folder of pages (warm it first: it is read from the cache)
//   SCRATCH  a folder on the same disk for the copies (default: /tmp)
// Environment:
//   ROUNDS         rounds (default: 7)
//   QUILLMERE_CLI  also time `QUILLMERE_CLI -q -r -j 1 -s parent -o DEST TREE`

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Page {
  std::string source;  // absolute
  std::string folder;  // below the tree, "" for its top
  std::string name;
};

std::vector<Page> pagesOf(const fs::path& tree) {
  std::vector<Page> pages;
  for (const auto& entry : fs::recursive_directory_iterator(tree)) {
    if (!entry.is_regular_file()) continue;
    const fs::path below = fs::relative(entry.path(), tree);
    pages.push_back(
        {entry.path().string(), below.parent_path().string(), below.filename().string()});
  }
  // Folder by folder, as a run takes them.
  std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) {
    return a.folder != b.folder ? a.folder < b.folder : a.name < b.name;
  });
  return pages;
}

enum class Way { Nameless, Direct, Kernel };

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Copies every page into destination, which must not exist.
bool copyTree(const std::vector<Page>& pages, const std::string& destination, Way way,
              std::vector<char>& buffer) {
  if (::mkdir(destination.c_str(), 0777) != 0) return false;
  std::string lastFolder = "\n";
  int folder = -1;
  bool ok = true;
  for (const Page& page : pages) {
    if (page.folder != lastFolder) {
      lastFolder = page.folder;
      if (folder >= 0) ::close(folder);
      const std::string path = destination + "/" + page.folder;
      fs::create_directories(path);
      folder = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    const int in = ::open(page.source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat st;
    if (in < 0 || ::fstat(in, &st) != 0) return false;
    const auto size = static_cast<std::size_t>(st.st_size);
    const mode_t mode = st.st_mode & 0777;
    const int out =
        way == Way::Nameless
            ? ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)
            : ::openat(folder, page.name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
    if (out < 0) return false;
    if (way == Way::Kernel) {
      for (std::size_t left = size; left > 0 && ok;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, left, 0);
        ok = n > 0;
        left -= ok ? static_cast<std::size_t>(n) : 0;
      }
    } else {
      // One byte more than the file holds, so one read finds its end, as a run reads.
      if (buffer.size() < size + 1) buffer.resize(size + 1);
      std::size_t got = 0;
      for (ssize_t n; (n = ::read(in, buffer.data() + got, size + 1 - got)) > 0;)
        got += static_cast<std::size_t>(n);
      ok = got == size && writeAll(out, buffer.data(), got);
      if (ok && way == Way::Nameless)
        ok = ::linkat(out, "", folder, page.name.c_str(), AT_EMPTY_PATH) == 0;
    }
    ::close(in);
    ::close(out);
    if (!ok) break;
  }
  if (folder >= 0) ::close(folder);
  return ok;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: tree_io_floor TREE [SCRATCH]\n");
    return 2;
  }
  const fs::path tree = fs::absolute(argv[1]);
  const fs::path scratch = argc > 2 ? fs::path(argv[2]) : fs::path("/tmp");
  const char* roundsText = std::getenv("ROUNDS");
  const int rounds = roundsText != nullptr ? std::max(1, std::atoi(roundsText)) : 7;
  const char* cli = std::getenv("QUILLMERE_CLI");

  const std::vector<Page> pages = pagesOf(tree);
  char pattern[] = "tree-io-floor-XXXXXX";
  const std::string work = (scratch / pattern).string();
  std::vector<char> name(work.begin(), work.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    std::perror("tree_io_floor: mkdtemp");
    return 2;
  }
  const std::string dest = std::string(name.data()) + "/dest";
  std::vector<char> buffer;

  struct Case {
    std::string label;
    std::function<bool()> run;
    std::vector<double> seconds;
  };
  std::vector<Case> cases;
  const auto shell = [](const std::string& command) { return std::system(command.c_str()) == 0; };
  cases.push_back(
      {"cp -r", [&] { return shell("cp -r " + quoted(tree) + " " + quoted(dest)); }, {}});
  cases.push_back({"nameless", [&] { return copyTree(pages, dest, Way::Nameless, buffer); }, {}});
  cases.push_back({"direct", [&] { return copyTree(pages, dest, Way::Direct, buffer); }, {}});
  cases.push_back({"kernel", [&] { return copyTree(pages, dest, Way::Kernel, buffer); }, {}});
  if (cli != nullptr) {
    cases.push_back({"quillmere-cli -j 1",
                     [&] {
                       return shell(quoted(cli) + " -q -r -j 1 -s parent -o " + quoted(dest) + " " +
                                    quoted(tree) + " >/dev/null");
                     },
                     {}});
  }

  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round) {
    for (Case& c : cases) {
      fs::remove_all(dest);
      ::sync();
      const auto start = Clock::now();
      ok = c.run();
      c.seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      if (!ok) {
        std::fprintf(stderr, "tree_io_floor: %s failed\n", c.label.c_str());
        break;
      }
    }
  }
  fs::remove_all(name.data());
  if (!ok) return 1;

  std::printf("%zu pages, median of %d interleaved rounds\n", pages.size(), rounds);
  const double cp = median(cases.front().seconds);
  for (const Case& c : cases) {
    const double m = median(c.seconds);
    std::printf("%-20s %8.1f ms  %5.3f of cp -r\n", c.label.c_str(), m * 1e3, m / cp);
  }
  return 0;
}
