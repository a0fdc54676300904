/*
 * Writes raw bytes as base 32 or hexadecimal text; empty input gives an empty string.
 */
#include "core/archive/Base32.h"

#include <cstdint>

namespace quillmere {

std::string base32(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
  std::string out;
  out.reserve((bytes.size() + 4) / 5 * 8);
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    held += 8;
    while (held >= 5) {
      held -= 5;
      out += kAlphabet[(bits >> held) & 31];
    }
  }
  // One to four bits are left over and get zeros on their right: the byte 0x66 gives M, then 110
  // becomes 11000, or 24, which is Y, so the text is MY======.
  if (held > 0) out += kAlphabet[(bits << (5 - held)) & 31];
  while (out.size() % 8 != 0) out += '=';
  return out;
}

std::string base16(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

}  // namespace quillmere
