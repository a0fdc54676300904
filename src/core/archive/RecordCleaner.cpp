/*
 * Decides whether a WARC record carries an HTML page and, if so, cleans it and builds its new
 * block. A resource record's block is the page itself; a response is parsed as HTTP, its body
 * decoded and cleaned, and its header changed to match the plain body. Records found to carry no
 * page return early with the verdict as constructed, a body that does not decode is kept with a
 * note, and a page that cleaning leaves alone is reported unchanged.
 */
#include "core/archive/RecordCleaner.h"

#include "core/archive/Chunked.h"
#include "core/archive/ContentDecoding.h"
#include "core/archive/HttpMessage.h"
#include "core/seal/SealedCleaning.h"
#include "core/text/Blank.h"

namespace quillmere {

namespace {

using Verdict = CleanedBlock::Verdict;

CleanedBlock keptBecause(std::string why) {
  CleanedBlock kept;
  kept.verdict = Verdict::Kept;
  kept.note = std::move(why);
  return kept;
}

// The body of an HTTP message as the page it carries: transfer codings and
// then content codings undone. Returns why not, or nothing.
std::string decodeBody(const HeaderFields& fields, std::string& body, std::size_t limit) {
  if (const std::string* transfer = fields.find("Transfer-Encoding")) {
    std::string_view codings = *transfer;
    const std::size_t comma = codings.rfind(',');
    const std::string_view last =
        trimBlanks(comma == std::string_view::npos ? codings : codings.substr(comma + 1));
    // chunked is taken off here, as decodeContent does not know it: for "gzip, chunked" the body
    // is dechunked and "gzip" is passed on. With chunked alone the list left is empty and nothing
    // more is undone.
    if (equalsNoCase(last, "chunked")) {
      std::string data;
      if (std::string why = dechunk(body, data); !why.empty()) return "chunked body: " + why;
      body.swap(data);
      codings = comma == std::string_view::npos ? std::string_view() : codings.substr(0, comma);
    }
    if (std::string why = decodeContent(codings, body, limit); !why.empty()) {
      return "Transfer-Encoding " + why;
    }
  }
  // Content codings were applied before the transfer codings, so they are undone after them.
  if (const std::string* content = fields.find("Content-Encoding")) {
    if (std::string why = decodeContent(*content, body, limit); !why.empty()) {
      return "Content-Encoding " + why;
    }
  }
  return {};
}

}  // namespace

CleanedBlock cleanRecordBlock(const WarcRecord& record, const RemoveSettings& remove,
                              const SealSettings& seal, std::size_t decodedLimit) {
  CleanedBlock result;
  // As a page file of the same bytes is cleaned (and sealed), and changed.
  const auto clean = [&](std::string& page, BlockCounts& removed) {
    removed = cleanAndSealPage(page, remove, seal, &result.sealed);
    return removed.total() > 0 || result.sealed.changed();
  };
  const std::string_view type = record.type();
  const std::string* contentType = record.fields.find("Content-Type");
  const std::string_view blockType = contentType != nullptr ? *contentType : std::string_view();
  if (equalsNoCase(type, "resource") && isHtmlType(blockType)) {
    std::string page(record.block);
    if (!clean(page, result.removed)) {
      result.verdict = Verdict::Unchanged;
      return result;
    }
    result.verdict = Verdict::Cleaned;
    // head is not set, since a resource has no HTTP header to write.
    result.payload = std::move(page);
    return result;
  }
  if (!equalsNoCase(type, "response") || !startsWithNoCase(blockType, "application/http")) {
    return result;
  }
  const std::optional<HttpMessage> message = HttpMessage::parse(record.block);
  if (!message) return result;  // a response without a complete HTTP header carries no page
  const std::string* pageType = message->fields.find("Content-Type");
  if (pageType == nullptr || !isHtmlType(*pageType)) return result;

  // Decoding works on a copy, so a failure halfway leaves the record's block as it was.
  std::string page(message->body);
  if (std::string why = decodeBody(message->fields, page, decodedLimit); !why.empty()) {
    return keptBecause(std::move(why));
  }
  if (!clean(page, result.removed)) {
    // The decoded copy is dropped here, before any header field is touched.
    result.verdict = Verdict::Unchanged;
    return result;
  }
  HeaderFields fields = message->fields;
  // The new body is written without codings, so these fields must go, or a reader would try to
  // decode plain text. Their old values move to X-Original fields.
  if (std::optional<std::string> transfer = fields.remove("Transfer-Encoding")) {
    fields.set("X-Original-Transfer-Encoding", std::move(*transfer));
  }
  if (std::optional<std::string> content = fields.remove("Content-Encoding")) {
    fields.set("X-Original-Content-Encoding", std::move(*content));
  }
  const std::string length = std::to_string(page.size());
  if (const std::string* old = fields.find("Content-Length"); old != nullptr && *old != length) {
    // old points into fields, but set takes its value as a copy made before the fields change, and
    // old is not used afterwards.
    fields.set("X-Original-Content-Length", *old);
  }
  // This also adds the field where there was none, as in a chunked response, whose chunk sizes no
  // longer mark where the body ends.
  fields.set("Content-Length", length);
  result.verdict = Verdict::Cleaned;
  result.head = std::string(message->startLine);
  result.head += fields.text(message->lineBreak);
  // The original empty line closes the header; head followed by payload forms the new block.
  result.head += message->emptyLine;
  result.payload = std::move(page);
  return result;
}

}  // namespace quillmere
