/*
 * Cuts a block into start line, header fields, empty line and body. startLine, emptyLine and body
 * are views into the block, so its bytes must outlive the message, while the fields own their
 * text.
 */
#include "core/archive/HttpMessage.h"

#include "core/text/Blank.h"

namespace quillmere {

std::optional<HttpMessage> HttpMessage::parse(std::string_view block) {
  const std::size_t firstBreak = block.find('\n');
  if (firstBreak == std::string_view::npos) return std::nullopt;
  HttpMessage message;
  message.startLine = block.substr(0, firstBreak + 1);
  const bool crlf = firstBreak > 0 && block[firstBreak - 1] == '\r';
  message.lineBreak = crlf ? "\r\n" : "\n";
  // The header ends at the first empty line, CR LF or lone LF.
  std::size_t at = firstBreak + 1;
  // Each round begins with at on the start of a line. For "HTTP/1.1 200 OK\r\nA: b\r\n\r\nhi" it
  // is 17, then 23, and the body starts at 25.
  for (;;) {
    if (at >= block.size()) return std::nullopt;
    std::size_t emptyLength = 0;
    if (block[at] == '\n') emptyLength = 1;
    if (block.substr(at, 2) == "\r\n") emptyLength = 2;
    if (emptyLength > 0) {
      message.fields = HeaderFields::parse(block.substr(firstBreak + 1, at - firstBreak - 1));
      message.emptyLine = block.substr(at, emptyLength);
      message.body = block.substr(at + emptyLength);
      return message;
    }
    const std::size_t next = block.find('\n', at);
    if (next == std::string_view::npos) return std::nullopt;
    at = next + 1;
  }
}

bool isHtmlType(std::string_view contentType) {
  // Without a semicolon find gives npos, and substr takes the whole value.
  const std::string_view type = trimBlanks(contentType.substr(0, contentType.find(';')));
  return equalsNoCase(type, "text/html") || equalsNoCase(type, "application/xhtml+xml");
}

}  // namespace quillmere
