#include "core/archive/ArchiveName.h"

#include "core/archive/HeaderFields.h"

namespace quillmere {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

}  // namespace

bool IsArchiveName(std::string_view path) {
  return EndsWithNoCase(path, ".warc") || IsCompressedArchiveName(path);
}

bool IsCompressedArchiveName(std::string_view path) {
  return EndsWithNoCase(path, ".warc.gz");
}

}  // namespace quillmere
