#include "core/text/Blank.h"

namespace quillmere {

namespace {
bool IsBlankByte(char c) {
  return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (!IsBlankByte(c)) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlankByte(text[begin])) ++begin;
  while (end > begin && IsBlankByte(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace quillmere
