/*
 * Converts file names between bytes and text by hand, so that bytes which are not valid UTF-8
 * survive the trip. fileNameText() decodes one sequence at a time and escapes a byte that starts
 * none; fileNameBytes() undoes both. The two depend on decodeSequence() refusing encoded
 * surrogates, as these would look like escapes.
 */
#include "gui/FileNameText.h"

namespace quillmere {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The code point of the UTF-8 sequence at bytes[at], and its length; a length
// of 0 when the bytes there are no shortest, valid sequence.
std::pair<char32_t, std::size_t> decodeSequence(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t point = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, point = lead & 0x07, smallest = 0x10000;
  } else {
    return {0, 0};
  }
  // A sequence cut off by the end of the name is refused before the loop could read past the view.
  if (at + length > bytes.size()) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms must fail: C0 AF would decode to "/" and return to the disk as one byte instead
  // of two. So must surrogates: ED B2 80 would become U+DC80, the escape for the single byte 80.
  if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {0, 0};
  return {point, length};
}

void appendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace

QString fileNameText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t at = 0; at < bytes.size();) {
    const auto [point, length] = decodeSequence(bytes, at);
    if (length == 0) {
      // A lone byte E9 becomes U+DCE9. Only this byte is used up, and the next one is tried afresh
      // as a start. Bytes below 80 always decode, so escapes begin at U+DC80.
      text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
      ++at;
      continue;
    }
    const char32_t units[1] = {point};
    text += QString::fromUcs4(units, 1);
    at += length;
  }
  return text;
}

std::string fileNameBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text.at(i).unicode();
    // Pairs are tested before escapes because a low half can lie in the escape range: U+1F480 is
    // D83D DC80, and its second unit must not turn into the byte 80.
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text.at(i + 1).unicode())) {
      appendUtf8(bytes, QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
      ++i;
    } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
      // U+DCE9 gives back the byte E9.
      bytes += static_cast<char>(unit - kEscapeBase);
    } else if (QChar::isSurrogate(unit)) {
      appendUtf8(bytes, 0xFFFD);  // no name holds one; typed text cannot either
    } else {
      appendUtf8(bytes, unit);
    }
  }
  return bytes;
}

}  // namespace quillmere
