/*
 * Reads a record in two stages: frameRecord works out the sizes from the header alone, so that a
 * caller knows how many bytes to gather, and WarcRecord::read then cuts the gathered bytes into
 * views. Both throw ArchiveError with the record's offset when the framing does not hold.
 */
#include "core/archive/WarcRecord.h"

#include <string>

#include "core/archive/ArchiveError.h"
#include "core/text/Blank.h"

namespace quillmere {

namespace {

constexpr std::size_t kLongestHeader = 1 << 20;

}  // namespace

std::optional<RecordFrame> frameRecord(std::string_view data, std::uint64_t offset) {
  const std::string_view magic = "WARC/";
  // Compares only as many bytes as there are: "WA" passes and waits for more, "WX" fails at once.
  if (data.substr(0, magic.size()) != magic.substr(0, std::min(data.size(), magic.size()))) {
    throw ArchiveError(offset, "the record does not start with WARC/ (not a WARC record)");
  }
  const std::size_t end = data.find("\r\n\r\n");
  if (end == std::string_view::npos) {
    if (data.size() > kLongestHeader) {
      throw ArchiveError(offset, "the record header does not end within a megabyte");
    }
    return std::nullopt;
  }
  // The fields begin after the version line; end + 2 keeps the line break of the last one.
  const std::size_t firstBreak = data.find('\n');
  const HeaderFields fields =
      HeaderFields::parse(data.substr(firstBreak + 1, end + 2 - firstBreak - 1));
  const std::string* length = fields.find("Content-Length");
  if (length == nullptr) throw ArchiveError(offset, "the record header has no Content-Length");
  // Eighteen digits fit in 64 bits, so stoull cannot overflow, nor can the sums made with the
  // length.
  if (length->empty() || length->size() > 18 ||
      length->find_first_not_of("0123456789") != std::string::npos) {
    throw ArchiveError(offset, "the record's Content-Length '" + *length + "' is not a number");
  }
  RecordFrame frame;
  frame.headerLength = end + 4;
  frame.blockLength = std::stoull(*length);
  return frame;
}

WarcRecord WarcRecord::read(std::string_view data, const RecordFrame& frame, std::uint64_t offset) {
  WarcRecord record;
  record.offset = offset;
  const std::size_t firstBreak = data.find('\n');
  const bool crlf = firstBreak > 0 && data[firstBreak - 1] == '\r';
  record.version = data.substr(0, crlf ? firstBreak - 1 : firstBreak);
  record.lineBreak = crlf ? "\r\n" : "\n";
  record.fields =
      HeaderFields::parse(data.substr(firstBreak + 1, frame.headerLength - 2 - (firstBreak + 1)));
  record.block = data.substr(frame.headerLength, static_cast<std::size_t>(frame.blockLength));
  const std::size_t tail = frame.headerLength + static_cast<std::size_t>(frame.blockLength);
  // substr stops at the end of data, so a cut-off tail fails this comparison too.
  if (data.substr(tail, 4) != "\r\n\r\n") {
    throw ArchiveError(offset,
                       "the record's block is not followed by CR LF CR LF "
                       "(a wrong Content-Length?)");
  }
  record.whole = data.substr(0, static_cast<std::size_t>(frame.total()));
  return record;
}

// Empty when the field is missing; otherwise a view into fields, not to be used after the record
// is gone.
std::string_view WarcRecord::type() const {
  const std::string* type = fields.find("WARC-Type");
  return type != nullptr ? std::string_view(*type) : std::string_view();
}

}  // namespace quillmere
