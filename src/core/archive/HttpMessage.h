#pragma once

#include <optional>
#include <string_view>

#include "core/archive/HeaderFields.h"

namespace quillmere {

// An HTTP message as a WARC block holds it: the start line, the header
// fields, the empty line, and the body as it was sent.
struct HttpMessage {
  std::string_view startLine;  // with its line break
  std::string_view lineBreak;  // "\r\n", or "\n" from servers that send lone LFs
  HeaderFields fields;
  std::string_view emptyLine;
  std::string_view body;

  // Nothing when the block has no complete header.
  static std::optional<HttpMessage> parse(std::string_view block);
};

// Whether a Content-Type names a page to clean: text/html or
// application/xhtml+xml, with any parameters.
bool isHtmlType(std::string_view contentType);

}  // namespace quillmere
