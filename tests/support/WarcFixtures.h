#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quillmere::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A WARC/1.0 record with these fields in this order, then its Content-Length
// (unless the fields give one), its block and the CR LF CR LF after it.
std::string warcRecord(const Fields& fields, const std::string& block);

// An HTTP/1.1 200 response with these header fields and body, CR LF lines.
std::string httpResponse(const Fields& headers, const std::string& body);

// The body sent with Transfer-Encoding: chunked, in chunks of `size` bytes.
std::string chunked(const std::string& body, std::size_t size);

// One gzip member of bytes; with a name, the header carries it (FNAME), as
// some writers set it, so a member copied as it was can be told from one
// compressed again.
std::string gzip(const std::string& bytes, const std::string& name = {});

// The response record of an HTML page served with these headers.
std::string htmlResponseRecord(const std::string& id, const std::string& uri, const Fields& headers,
                               const std::string& body);

}  // namespace quillmere::test
