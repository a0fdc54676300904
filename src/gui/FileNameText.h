#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace quillmere {

// File names are bytes, which the window shows as text. Bytes that are no
// UTF-8 become the lone surrogates U+DC80 to U+DCFF, one for each byte, so a
// name read from the settings, the command line or a run goes back to the
// disk exactly as it came (Qt's own conversion would replace them by U+FFFD).
QString fileNameText(std::string_view bytes);
std::string fileNameBytes(const QString& text);

}  // namespace quillmere
