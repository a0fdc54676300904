/*
 * Tests and trims blanks without copying: the trimmed view points into the caller's text.
 */
#include "core/text/Blank.h"

namespace quillmere {

namespace {
bool isBlankByte(char c) {
  // Without the cast, bytes from 0x80 up would count as blank where char is signed.
  return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

bool isBlank(std::string_view text) {
  for (char c : text) {
    if (!isBlankByte(c)) return false;
  }
  return true;
}

std::string_view trimBlanks(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlankByte(text[begin])) ++begin;
  while (end > begin && isBlankByte(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace quillmere
