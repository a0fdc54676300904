// Engine throughput: realistic generated pages, real pages when a folder of
// them is given (QUILLMERE_BENCH_PAGES), and pathological pages with many
// blocks to show the cost stays linear.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/CleaningPasses.h"

namespace {

using quillmere::CleanPage;
using quillmere::RemoveSettings;

// Markup shaped like a saved article: mostly text and tags with LF breaks, some
// scripts, comments, a styled head and an occasional inline frame.
std::string RealisticPage(std::size_t bytes) {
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

std::vector<std::string> RealPageList() {
  std::vector<std::string> pages;
  const char* dir = std::getenv("QUILLMERE_BENCH_PAGES");
  if (dir == nullptr) return pages;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    pages.push_back(s.str());
  }
  return pages;
}

std::string RealPages() {
  std::string all;
  for (const std::string& page : RealPageList()) all += page;
  return all;
}

void Clean(benchmark::State& state, const std::string& input, RemoveSettings settings) {
  if (input.empty()) {
    state.SkipWithError("no input (set QUILLMERE_BENCH_PAGES to a folder of pages)");
    return;
  }
  std::int64_t removed = 0;
  // One buffer with room for the line breaks to grow, as the page reader
  // leaves it: the figures are the engine's, not the allocator's. The copy of
  // the input into it is timed too.
  std::string page;
  page.reserve(input.size() + input.size() / 8 + 4096);
  for (auto _ : state) {
    page.assign(input);
    removed = CleanPage(page, settings).Total();
    benchmark::DoNotOptimize(page.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
  state.counters["removed"] = static_cast<double>(removed);
}

void BM_Realistic(benchmark::State& state) {
  static const std::string page = RealisticPage(8 << 20);
  Clean(state, page, RemoveSettings{static_cast<std::uint8_t>(state.range(0)), false});
}
BENCHMARK(BM_Realistic)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RealPages(benchmark::State& state) {
  static const std::string pages = RealPages();
  Clean(state, pages, RemoveSettings{static_cast<std::uint8_t>(state.range(0)), false});
}
BENCHMARK(BM_RealPages)
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

// The pages one by one, as a run cleans them: each fits in the caches.
void BM_RealPagesEach(benchmark::State& state) {
  static const std::vector<std::string> pages = RealPageList();
  if (pages.empty()) {
    state.SkipWithError("no input (set QUILLMERE_BENCH_PAGES to a folder of pages)");
    return;
  }
  const RemoveSettings settings{static_cast<std::uint8_t>(state.range(0)), false};
  std::size_t bytes = 0;
  std::string page;
  for (const std::string& p : pages) bytes += p.size();
  for (auto _ : state) {
    for (const std::string& input : pages) {
      page.reserve(input.size() + input.size() / 8 + 4096);
      page.assign(input);
      benchmark::DoNotOptimize(CleanPage(page, settings));
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RealPagesEach)->ArgName("mode")->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_ManyBlocks(benchmark::State& state) {
  std::string page;
  for (std::int64_t i = 0; i < state.range(0); ++i) page += "<script>x</script><!--c-->\n";
  Clean(state, page, RemoveSettings{0, false});
}
BENCHMARK(BM_ManyBlocks)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// Each removal joins two halves of a new opening marker.
void BM_JoinedMarkers(benchmark::State& state) {
  std::string page;
  for (std::int64_t i = 0; i < state.range(0); ++i) page += "<scr";
  page += "<script></script>";
  for (std::int64_t i = 0; i < state.range(0); ++i) page += "ipt></script>";
  Clean(state, page, RemoveSettings{1, false});
}
BENCHMARK(BM_JoinedMarkers)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
