#pragma once

#include <QString>

namespace quillmere {

// The interface texts by index. English is kept here; the Chinese tables are
// Qt translation files whose entries are keyed by context, English text and
// the disambiguation below, so translators work with the usual Qt tools.
inline constexpr int TextCount = 65;
inline constexpr const char* TextContext = "uRCLanguage";

struct TextEntry {
  const char* english;         // UTF-8
  const char* disambiguation;  // tells translators where the text shows
};

// The entry of an index, or nullptr outside 0 to TextCount - 1.
const TextEntry* FindTextEntry(int index);

// The text of a string identifier: English 41000 + index, Simplified Chinese
// 41100 + index, Traditional Chinese 41200 + index; empty when there is none.
QString LoadTextById(unsigned id);

}  // namespace quillmere
