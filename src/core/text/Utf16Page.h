#pragma once

#include <functional>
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

Utf16Order utf16OrderOf(std::string_view page);

// A cleaner of pages of bytes: CleanPage, or one that also seals the page.
using PageCleaner = std::function<BlockCounts(std::string& page)>;

// Cleans a UTF-16 page (its byte order mark first) as clean cleans a page of
// bytes, the markers found as code units, the mark kept and no part of the
// text: a code unit below 0x80 stands for that byte and any other for a byte
// no marker holds. Every code unit kept keeps its own two bytes, in the
// page's byte order; what clean adds (line breaks, say) is written as code
// units. A last odd byte stays at the end.
BlockCounts cleanUtf16Page(std::string& page, Utf16Order order, const PageCleaner& clean);

// CleanUtf16Page for a page with a UTF-16 byte order mark, clean itself for
// any other.
BlockCounts cleanInItsEncoding(std::string& page, const PageCleaner& clean);

// The same with CleanPage.
BlockCounts cleanPageOfAnyEncoding(std::string& page, const RemoveSettings& settings);

}  // namespace quillmere
