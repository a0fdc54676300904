/*
 * Tells archives by the end of the path alone, whatever its case; the file is never opened, and a
 * compressed name counts as an archive too.
 */
#include "core/archive/ArchiveName.h"

#include "core/archive/HeaderFields.h"

namespace quillmere {

namespace {

bool endsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && equalsNoCase(text.substr(text.size() - tail.size()), tail);
}

}  // namespace

bool isArchiveName(std::string_view path) {
  return endsWithNoCase(path, ".warc") || isCompressedArchiveName(path);
}

bool isCompressedArchiveName(std::string_view path) {
  return endsWithNoCase(path, ".warc.gz");
}

}  // namespace quillmere
