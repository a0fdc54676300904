#pragma once

#include <cstddef>
#include <string_view>

namespace quillmere {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Lower-cases A to Z only: the folding the cleaner's marker search uses. Bytes
// of national code pages are compared exactly.
constexpr char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// A marker prepared for fast searching: the marker itself (lower case) and
// three probe bytes that are tested first, sixteen positions at a time.
class FoldedNeedle {
 public:
  explicit FoldedNeedle(std::string_view lowerMarker);

  std::string_view text() const { return text_; }
  std::size_t size() const { return text_.size(); }

  // True when the bytes at hay equal the marker with A to Z folded.
  bool MatchesAt(const char* hay) const;
  // The same with room bytes readable at hay: with sixteen, the marker is
  // compared at once.
  bool MatchesWithin(const char* hay, std::size_t room) const;

  // First position in hay[from, end) where the marker starts and fits wholly
  // before end; kNotFound when there is none.
  std::size_t Find(const char* hay, std::size_t from, std::size_t end) const;

 private:
  std::string_view text_;
  alignas(16) char bytes_[16] = {};       // the marker, when it has sixteen bytes at most
  alignas(16) char letterBits_[16] = {};  // 0x20 where it has letters
  unsigned used_ = 0;                     // which of the sixteen it has; 0 for a longer marker
  std::size_t probe_[3];
  unsigned char value_[3];
  unsigned char fold_[3];  // 0x20 where the probe byte is a letter
};

}  // namespace quillmere
