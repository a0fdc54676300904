/*
 * Builds random pages in memory, works out what a cleaning run must leave of each, and writes the
 * originals to disk. One seeded generator is passed by reference through the page and text
 * helpers, so a page depends on the draws made for the pages before it, and the same seed repeats
 * the same site. The expected bytes come from the library's own cleaning pass, and both maps use
 * the page's relative path as key.
 */
#include "GeneratedSite.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "core/text/CleaningPasses.h"

namespace quillmere::test {

namespace {

// Text that holds no marker, so no removal can join markers into new blocks.
std::string words(std::mt19937& rng, std::size_t bytes) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz      .,";
  // Both bounds are inclusive and sizeof counts the ending NUL, so the last usable index is the
  // size less two.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string text(bytes, ' ');
  for (char& c : text) c = kLetters[pick(rng)];
  return text;
}

std::string page(std::mt19937& rng, std::size_t index, int largePercent) {
  const bool crlf = index % 2 == 0;
  const char* br = crlf ? "\r\n" : "\n";
  // A few large pages, so that some kills land in the middle of a write.
  std::uniform_int_distribution<int> sizeClass(0, 99);
  const int cls = sizeClass(rng);
  // With largePercent 3, draws 0 to 2 give 400 paragraphs, 3 to 29 give 40 and 30 to 99 give 4.
  // From 30 upwards no medium page is left.
  const std::size_t paragraphs = cls < largePercent ? 400 : cls < 30 ? 40 : 4;
  const bool removable = index % 7 != 0;
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_int_distribution<std::size_t> length(20, 600);
  std::string page = "<html><head><title>page " + std::to_string(index) + "</title>";
  page += "<style><!-- p { margin: 0 } --></style></head>";
  page += br;
  for (std::size_t p = 0; p < paragraphs; ++p) {
    page += "<p>" + words(rng, length(rng)) + "</p>";
    page += br;
    if (!removable) continue;
    // Kinds 4 and 5 add nothing, so about a third of the paragraphs get no block.
    switch (kind(rng)) {
      case 0:
        page += "<script>var x = " + std::to_string(p) + ";</script>";
        page += br;
        break;
      case 1:
        page += "<!-- " + words(rng, 40) + " -->";
        break;
      case 2:
        page += "<iframe src=\"ad" + std::to_string(p) + "\"></iframe>";
        page += br;
        break;
      case 3:
        page += "<noscript>" + words(rng, 30) + "</noscript>";
        break;
      default:
        break;
    }
  }
  page += "</html>";
  if (index % 3 != 0) page += br;  // some without a final line break
  return page;
}

}  // namespace

GeneratedSite makeGeneratedSite(std::size_t pages, unsigned seed, int largePercent) {
  std::mt19937 rng(seed);
  GeneratedSite site;
  const RemoveSettings all{RemoveKinds{}, LineBreakMode::Keep};  // as quillmere-cli writes them
  for (std::size_t i = 0; i < pages; ++i) {
    const std::string name =
        "folder" + std::to_string(i / 100) + "/page" + std::to_string(i) + ".htm";
    std::string bytes = page(rng, i, largePercent);
    std::string cleaned = bytes;
    const BlockCounts removed = cleanPage(cleaned, all);
    std::string again = cleaned;
    if (cleanPage(again, all).total() != 0) {
      throw std::logic_error(name + ": a cleaned page would lose more on a second run");
    }
    // Has to come before the next statement, which moves bytes away.
    site.cleaned[name] = removed.total() > 0 ? cleaned : bytes;
    site.original[name] = std::move(bytes);
  }
  return site;
}

void writeSite(const std::string& root, const GeneratedSite& site) {
  for (const auto& [name, bytes] : site.original) {
    const std::filesystem::path path = std::filesystem::path(root) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error(path.string() + ": cannot write");
  }
}

}  // namespace quillmere::test
