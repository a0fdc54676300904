/*
 * Reads a text such as 3/16 into a Shard, refusing bad syntax, a count of 0 and an index out of
 * range in that order, each with its own message.
 */
#include "cli/Shard.h"

#include <charconv>

namespace quillmere::cli {

namespace {

// Eighteen digits always fit in 64 bits. The check of stop refuses trailing text such as "4x".
bool parseNumber(const std::string& text, std::uint64_t& value) {
  if (text.empty() || text.size() > 18) return false;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && stop == end;
}

}  // namespace

std::optional<Shard> parseShard(const std::string& text, std::string& error) {
  // Splits at the first slash, so "1/2/4" leaves "2/4" as the count, which parseNumber refuses.
  const std::size_t slash = text.find('/');
  Shard shard;
  if (slash == std::string::npos || !parseNumber(text.substr(0, slash), shard.index) ||
      !parseNumber(text.substr(slash + 1), shard.count)) {
    error =
        "expected K/N, this task's number K from 0 and the number of tasks N (e.g. 0/4), got '" +
        text + "'";
    return std::nullopt;
  }
  if (shard.count == 0) {
    error = "the number of tasks in '" + text + "' is 0; N must be at least 1";
    return std::nullopt;
  }
  // The count is at least 1 here, so count - 1 cannot wrap.
  if (shard.index >= shard.count) {
    error = "got '" + text + "', but K counts from 0: the tasks of " + std::to_string(shard.count) +
            " are 0/" + std::to_string(shard.count) + " to " + std::to_string(shard.count - 1) +
            "/" + std::to_string(shard.count);
    return std::nullopt;
  }
  return shard;
}

}  // namespace quillmere::cli
