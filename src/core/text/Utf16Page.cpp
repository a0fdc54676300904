#include "core/text/Utf16Page.h"

#include <cstdint>
#include <vector>

namespace quillmere {

namespace {

// The cleaner decides by ASCII bytes alone: every byte from 0x80 up is the
// same to it (it folds letters by OR-ing 0x20, which leaves them above
// 0x7F). So a code unit from 0x80 up may stand as any of those bytes, and
// seven bits of its place among such units can ride along: the units kept
// come out in order, and a few runs spell out which ones they are.
constexpr unsigned kBitsPerRun = 7;

// The byte order mark is no part of the text the cleaner sees: a page that
// loses all its text keeps its mark and nothing else, as a page of bytes
// keeps nothing.
constexpr std::size_t kMark = 2;

// The code unit at a place of the text after the mark.
std::uint16_t unitAt(const std::string& page, std::size_t unit, Utf16Order order) {
  const auto first = static_cast<unsigned char>(page[kMark + 2 * unit]);
  const auto second = static_cast<unsigned char>(page[kMark + 2 * unit + 1]);
  return static_cast<std::uint16_t>(order == Utf16Order::LittleEndian ? first | second << 8
                                                                      : first << 8 | second);
}

void appendUnit(std::string& text, std::uint16_t unit, Utf16Order order) {
  const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
  if (order == Utf16Order::LittleEndian) {
    text += low;
    text += high;
  } else {
    text += high;
    text += low;
  }
}

}  // namespace

Utf16Order utf16OrderOf(std::string_view page) {
  if (page.size() < 2) return Utf16Order::None;
  if (page[0] == '\xFF' && page[1] == '\xFE') return Utf16Order::LittleEndian;
  if (page[0] == '\xFE' && page[1] == '\xFF') return Utf16Order::BigEndian;
  return Utf16Order::None;
}

BlockCounts cleanUtf16Page(std::string& page, Utf16Order order, const PageCleaner& clean) {
  const std::size_t units = (page.size() - kMark) / 2;
  std::vector<std::uint32_t> wide;  // the places of the units from 0x80 up
  for (std::size_t u = 0; u < units; ++u) {
    if (unitAt(page, u, order) >= 0x80) wide.push_back(static_cast<std::uint32_t>(u));
  }
  unsigned runs = 1;
  while (runs * kBitsPerRun < 32 && (std::uint64_t{1} << (runs * kBitsPerRun)) < wide.size()) {
    ++runs;
  }

  BlockCounts counts;
  std::string cleaned;              // of the first run: the ASCII bytes and the kept units' places
  std::vector<std::uint32_t> kept;  // which wide units were kept, in order, as places in `wide`
  for (unsigned run = 0; run < runs; ++run) {
    std::string narrow(units, '\0');
    std::size_t k = 0;
    for (std::size_t u = 0; u < units; ++u) {
      const std::uint16_t unit = unitAt(page, u, order);
      narrow[u] =
          static_cast<char>(unit < 0x80 ? unit : 0x80 | ((k++ >> (run * kBitsPerRun)) & 0x7F));
    }
    counts = clean(narrow);
    std::size_t j = 0;
    for (const char c : narrow) {
      if (static_cast<unsigned char>(c) < 0x80) continue;
      if (run == 0) kept.push_back(0);
      kept[j++] |= static_cast<std::uint32_t>(c & 0x7F) << (run * kBitsPerRun);
    }
    if (run == 0) cleaned = std::move(narrow);
  }
  for (std::size_t j = 0; j < kept.size(); ++j) {
    // The same blocks go in every run; units kept out of order would mean
    // the cleaner told bytes from 0x80 up apart, and then the page stays.
    if (kept[j] >= wide.size() || (j > 0 && kept[j] <= kept[j - 1])) return {};
  }

  std::string result = page.substr(0, kMark);
  result.reserve(kMark + 2 * cleaned.size() + 1);
  std::size_t j = 0;
  for (const char c : cleaned) {
    const auto byte = static_cast<unsigned char>(c);
    appendUnit(result, byte < 0x80 ? byte : unitAt(page, wide[kept[j++]], order), order);
  }
  if ((page.size() - kMark) % 2 != 0) result += page.back();
  page = std::move(result);
  return counts;
}

BlockCounts cleanInItsEncoding(std::string& page, const PageCleaner& clean) {
  const Utf16Order order = utf16OrderOf(page);
  return order == Utf16Order::None ? clean(page) : cleanUtf16Page(page, order, clean);
}

BlockCounts cleanPageOfAnyEncoding(std::string& page, const RemoveSettings& settings) {
  return cleanInItsEncoding(page, [&](std::string& bytes) { return cleanPage(bytes, settings); });
}

}  // namespace quillmere
