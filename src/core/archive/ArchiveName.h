#pragma once

#include <string_view>

namespace quillmere {

// A file named *.warc or *.warc.gz (any case) is a web archive; the second
// kind is compressed, one gzip member a record.
bool IsArchiveName(std::string_view path);
bool IsCompressedArchiveName(std::string_view path);

}  // namespace quillmere
