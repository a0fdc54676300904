// Engine throughput beside memcpy of the same input: realistic generated
// pages, real pages when a folder of them is given (QUILLMERE_BENCH_PAGES),
// and pathological pages with many blocks to show the cost stays linear.
//
// Absolute figures drift between runs and machines, so every case also
// reports of_memcpy: the time of copying its inputs into the page buffer
// divided by the time of cleaning them there, both measured in the same
// iterations on the same buffers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/seal/SealedCleaning.h"
#include "core/text/CleaningPasses.h"

namespace {

using quillmere::cleanPage;
using quillmere::LineBreakMode;
using quillmere::RemoveSettings;
using Clock = std::chrono::steady_clock;

// Markup shaped like a saved article: mostly text and tags with LF breaks, some
// scripts, comments, a styled head and an occasional inline frame.
std::string realisticPage(std::size_t bytes) {
  std::mt19937 rng(42);
  std::string page =
      "<!DOCTYPE html>\n<html><head>\n<style>\n/* <!-- not a comment --> */\nbody{}\n</style>\n"
      "<script src=\"a.js\"></script>\n</head><body>\n";
  const char* words[] = {"lorem",
                         "ipsum",
                         "dolor",
                         "sit",
                         "amet",
                         "consectetur",
                         "<b>bold</b>",
                         "<a href=\"/x\">link</a>",
                         "<span class=\"s\">span</span>"};
  while (page.size() < bytes) {
    const unsigned r = rng() % 100;
    if (r < 4) {
      page +=
          "<script type=\"text/javascript\">\nvar x = 1; if (a < b) { f(\"</div>\"); "
          "}\n</script>\n";
    } else if (r < 8) {
      page += "<!-- block " + std::to_string(rng() % 1000) + " -->\n";
    } else if (r < 9) {
      page += "<iframe src=\"https://example.com/e\" width=\"1\"></iframe>\n";
    } else if (r < 10) {
      page += "<noscript><img src=\"p.gif\"></noscript>\n";
    } else {
      page += "<p>";
      for (int w = 0; w < 12; ++w) {
        page += words[rng() % 9];
        page += ' ';
      }
      page += "</p>\n";
    }
  }
  return page + "</body></html>\n";
}

std::vector<std::string> realPageList() {
  std::vector<std::string> pages;
  const char* dir = std::getenv("QUILLMERE_BENCH_PAGES");
  if (dir == nullptr) return pages;
  std::vector<std::filesystem::path> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path());
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    pages.push_back(s.str());
  }
  return pages;
}

std::string realPages() {
  std::string all;
  for (const std::string& page : realPageList()) all += page;
  return all;
}

// The page buffer every case cleans in, with room for every break to widen,
// so the figures are the engine's and not the allocator's.
std::string pageBuffer(std::size_t largestInput) {
  std::string page;
  page.reserve(2 * largestInput + 4096);
  return page;
}

// A copy of an input placed half a page (modulo 4096) away from the page
// buffer: buffers whose addresses agree in their low twelve bits make the
// processor take loads for stores to the same place (4K aliasing), which
// would slow memcpy and the engine alike.
class PlacedInput {
 public:
  PlacedInput(const std::string& bytes, const char* buffer) : m_store(bytes.size() + 4096) {
    const auto want = (reinterpret_cast<std::uintptr_t>(buffer) + 2048) % 4096;
    const auto have = reinterpret_cast<std::uintptr_t>(m_store.data()) % 4096;
    m_data = m_store.data() + (want + 4096 - have) % 4096;
    std::memcpy(m_data, bytes.data(), bytes.size());
    m_size = bytes.size();
  }
  const char* data() const { return m_data; }
  std::size_t size() const { return m_size; }
  void copyTook(double seconds) { m_fastestCopy = std::min(m_fastestCopy, seconds); }
  double fastestCopy() const { return m_fastestCopy; }

 private:
  std::vector<char> m_store;
  char* m_data = nullptr;
  std::size_t m_size = 0;
  double m_fastestCopy = 1e9;
};

// Times the copy of the input into the page buffer (the reference: a run
// reads each page into its buffer just so) and the cleaning of the page
// there. The copy counts at its fastest over the iterations, so that a copy
// slowed down by whatever else the machine does never flatters the ratio.
double cleanOnce(std::string& page, PlacedInput& input, const RemoveSettings& settings) {
  const auto t0 = Clock::now();
  page.assign(input.data(), input.size());
  benchmark::ClobberMemory();
  const auto t1 = Clock::now();
  benchmark::DoNotOptimize(cleanPage(page, settings));
  benchmark::ClobberMemory();
  const auto t2 = Clock::now();
  input.copyTook(std::chrono::duration<double>(t1 - t0).count());
  return std::chrono::duration<double>(t2 - t1).count();
}

void cleanPages(benchmark::State& state, const std::vector<std::string>& inputs,
                const RemoveSettings& settings) {
  std::size_t largest = 0, bytes = 0;
  for (const std::string& input : inputs) {
    largest = std::max(largest, input.size());
    bytes += input.size();
  }
  if (bytes == 0) {
    state.SkipWithError("no input (set QUILLMERE_BENCH_PAGES to a folder of pages)");
    return;
  }
  std::string page = pageBuffer(largest);
  std::vector<PlacedInput> placed;
  placed.reserve(inputs.size());
  for (const std::string& input : inputs) placed.emplace_back(input, page.data());
  double cleaning = 0;
  for (auto _ : state) {
    double seconds = 0;
    for (PlacedInput& input : placed) seconds += cleanOnce(page, input, settings);
    state.SetIterationTime(seconds);
    cleaning += seconds;
  }
  double copying = 0;
  for (const PlacedInput& input : placed) copying += input.fastestCopy();
  const double perIteration = cleaning / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["memcpy_GBps"] = static_cast<double>(bytes) / copying / 1e9;
  state.counters["of_memcpy"] = copying / perIteration;
}

// The cases' mode (0 all, 1 scripts, 2 comments, 3 none) and the
// line breaks (0 CR LF, 1 kept).
RemoveSettings settings(const benchmark::State& state) {
  const std::int64_t mode = state.range(0);
  const quillmere::RemoveKinds kinds{mode == 0 || mode == 1, mode == 0, mode == 0 || mode == 2};
  return RemoveSettings{kinds, state.range(1) == 0 ? LineBreakMode::CrLf : LineBreakMode::Keep};
}

void BM_Realistic(benchmark::State& state) {
  static const std::vector<std::string> page = {realisticPage(8 << 20)};
  cleanPages(state, page, settings(state));
}

// The sample pages concatenated: a page much larger than the caches.
void BM_RealPages(benchmark::State& state) {
  static const std::vector<std::string> pages = {realPages()};
  cleanPages(state, pages, settings(state));
}

// The pages one by one, as a run cleans them: each fits in the caches.
void BM_RealPagesEach(benchmark::State& state) {
  static const std::vector<std::string> pages = realPageList();
  cleanPages(state, pages, settings(state));
}

void BM_ManyBlocks(benchmark::State& state) {
  std::string page;
  for (std::int64_t i = 0; i < state.range(2); ++i) page += "<script>x</script><!--c-->\n";
  cleanPages(state, {page}, settings(state));
}

// Each removal joins two halves of a new opening marker.
void BM_JoinedMarkers(benchmark::State& state) {
  std::string page;
  for (std::int64_t i = 0; i < state.range(2); ++i) page += "<scr";
  page += "<script></script>";
  for (std::int64_t i = 0; i < state.range(2); ++i) page += "ipt></script>";
  cleanPages(state, {page}, settings(state));
}

// Cleaning with mode all and sealing (seal 1 --seal, 2 --offline) beside
// cleaning with mode all alone, on the same pages in the same iterations:
// over_mode_all is the time of the one divided by that of the other.
void sealPages(benchmark::State& state, const std::vector<std::string>& inputs) {
  if (inputs.empty()) {
    state.SkipWithError("no input (set QUILLMERE_BENCH_PAGES to a folder of pages)");
    return;
  }
  const RemoveSettings all{quillmere::RemoveKinds{},
                           state.range(1) == 0 ? LineBreakMode::CrLf : LineBreakMode::Keep};
  const quillmere::SealSettings seal{static_cast<quillmere::Sealing>(state.range(0)), false};
  std::size_t largest = 0, bytes = 0;
  for (const std::string& input : inputs) {
    largest = std::max(largest, input.size());
    bytes += input.size();
  }
  std::string page = pageBuffer(largest);
  std::vector<PlacedInput> placed;
  placed.reserve(inputs.size());
  for (const std::string& input : inputs) placed.emplace_back(input, page.data());
  double alone = 0, sealed = 0;
  for (auto _ : state) {
    double seconds = 0;
    for (PlacedInput& input : placed) {
      alone += cleanOnce(page, input, all);
      page.assign(input.data(), input.size());
      benchmark::ClobberMemory();
      const auto t0 = Clock::now();
      benchmark::DoNotOptimize(quillmere::cleanAndSealPage(page, all, seal));
      benchmark::ClobberMemory();
      seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.SetIterationTime(seconds);
    sealed += seconds;
  }
  double copying = 0;
  for (const PlacedInput& input : placed) copying += input.fastestCopy();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["of_memcpy"] = copying * static_cast<double>(state.iterations()) / sealed;
  state.counters["over_mode_all"] = sealed / alone;
}

void BM_SealedRealPagesEach(benchmark::State& state) {
  static const std::vector<std::string> pages = realPageList();
  sealPages(state, pages);
}

void BM_SealedRealistic(benchmark::State& state) {
  static const std::vector<std::string> page = {realisticPage(8 << 20)};
  sealPages(state, page);
}

void sealLevels(benchmark::internal::Benchmark* b) {
  b->ArgNames({"seal", "keep"});
  for (const int level : {1, 2}) {
    for (const int keep : {0, 1}) b->Args({level, keep});
  }
  b->UseManualTime()->Unit(benchmark::kMillisecond);
}

void modes(benchmark::internal::Benchmark* b, std::initializer_list<int> modes) {
  b->ArgNames({"mode", "keep"});
  for (const int mode : modes) {
    // Keeping the breaks of a page that loses nothing leaves nothing to time.
    for (const int keep : {0, 1}) {
      if (mode != 3 || keep == 0) b->Args({mode, keep});
    }
  }
  b->UseManualTime()->Unit(benchmark::kMillisecond);
}

void counts(benchmark::internal::Benchmark* b, std::initializer_list<int> modes) {
  b->ArgNames({"mode", "keep", "blocks"});
  for (const int mode : modes) {
    for (const int keep : {0, 1}) {
      for (const int blocks : {1000, 100000, 1000000}) b->Args({mode, keep, blocks});
    }
  }
  b->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Realistic)->Apply([](auto* b) { modes(b, {0, 1, 2}); });
BENCHMARK(BM_RealPages)->Apply([](auto* b) { modes(b, {0, 1, 2, 3}); });
BENCHMARK(BM_RealPagesEach)->Apply([](auto* b) { modes(b, {0, 1, 2, 3}); });
BENCHMARK(BM_ManyBlocks)->Apply([](auto* b) { counts(b, {0}); });
BENCHMARK(BM_JoinedMarkers)->Apply([](auto* b) { counts(b, {0, 1}); });
BENCHMARK(BM_SealedRealPagesEach)->Apply(sealLevels);
BENCHMARK(BM_SealedRealistic)->Apply(sealLevels);

}  // namespace

BENCHMARK_MAIN();
