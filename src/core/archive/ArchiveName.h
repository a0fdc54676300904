#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// A file named *.warc or *.warc.gz (any case) is a web archive; the second
// kind is compressed, one gzip member a record.
bool isArchiveName(std::string_view path);
bool isCompressedArchiveName(std::string_view path);

// The endings a folder search takes for archives (SearchOptions::extensions).
inline const std::vector<std::string> kArchiveExtensions = {"warc", "warc.gz"};

}  // namespace quillmere
