#pragma once

#include <string>
#include <string_view>

#include "core/text/CleaningPasses.h"

namespace quillmere {

// The byte order of a page saved as UTF-16, told by its byte order mark.
enum class Utf16Order {
  None,          // no mark: a page of bytes (UTF-8, Latin-1, ...)
  LittleEndian,  // FF FE
  BigEndian,     // FE FF
};

Utf16Order Utf16OrderOf(std::string_view page);

// Cleans a UTF-16 page (its byte order mark first) as CleanPage cleans a page
// of bytes, the markers found as code units, the mark kept and no part of
// the text: a code unit below 0x80 stands for that byte and any other
// for a byte no marker holds. Every code unit kept keeps its own two bytes,
// in the page's byte order; line breaks are written as CleanPage writes them,
// as code units. A last odd byte stays at the end.
BlockCounts CleanUtf16Page(std::string& page, Utf16Order order, const RemoveSettings& settings);

// CleanUtf16Page for a page with a UTF-16 byte order mark, CleanPage for any
// other.
BlockCounts CleanPageOfAnyEncoding(std::string& page, const RemoveSettings& settings);

}  // namespace quillmere
