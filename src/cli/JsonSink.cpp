/*
 * Turns what happens in a run into JSON Lines: a page, an archive, a copied file, an unread folder
 * or the final summary becomes one object that ends in a line break. The sink's methods build the
 * whole line as a string with the helpers before them, then hand it to m_console.out in one call.
 * The helpers differ in who writes the comma: appendError and jsonSealed bring their own in front,
 * while appendName leaves it to its caller. Which counts appear follows from the run's options,
 * not from what a page held, so the page lines of one run carry the same counts.
 */
#include "cli/JsonSink.h"

#include <cstdint>
#include <string_view>

namespace quillmere::cli {

namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0 for a byte
// that does not start one (overlong forms and surrogates included).
std::size_t utf8Length(std::string_view text, std::size_t at) {
  // A plain char may be signed, and a byte such as 0xE2 would then compare as negative; the range
  // tests below need the unsigned value.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // 0xC0 and 0xC1 are left out, as they could only begin overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After 0xE0 a second byte below 0xA0 would spell a value under U+0800, which fits in two
    // bytes. After 0xED one above 0x9F would spell a surrogate, U+D800 to U+DFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After 0xF0 a second byte below 0x90 would spell a value that fits in three bytes; after 0xF4
    // one above 0x8F would pass U+10FFFF, the last code point.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed. This has to come before the
  // reads of the following bytes, which would otherwise run past the end.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

// Appends text to out as a JSON string, quotes included. Bytes that are not
// UTF-8 cannot be in a JSON string: each becomes U+FFFD, and the return value
// tells that it happened, so the caller can give the bytes themselves too.
bool appendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  bool replaced = false;
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = utf8Length(text, i);
      if (length == 0) {
        // Steps over one byte, not the whole broken sequence, so that a good character right after
        // it survives: E2 82 41 gives two replacement characters and then "A".
        out += "\xEF\xBF\xBD";
        replaced = true;
        ++i;
      } else {
        out.append(text, i, length);
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xf];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
  return replaced;
}

// The bytes in standard base64 (RFC 4648, with padding).
std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for each group of three bytes, a started one included: 4 bytes give (4 + 2) / 3 *
  // 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    // Padding stands for the bytes the last group lacks. The single byte 0x41 makes the group
    // 0x410000, whose first two digits are both 16, so the result is "QQ==".
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

// A name as a JSON member; one that is not UTF-8 also gives its bytes.
void appendName(std::string& out, const char* key, const std::string& name) {
  out += '"';
  out += key;
  out += "\":";
  // An empty name means there is none to give, such as the output of a missing page, and is
  // written as null, not as "".
  if (name.empty()) {
    out += "null";
    return;
  }
  // The extra member appears only when a byte was replaced, so a reader can take its presence as
  // the sign that the plain name is not exact.
  if (appendJsonString(out, name)) {
    out += ",\"";
    out += key;
    out += "_base64\":\"" + base64(name) + '"';
  }
}

// Starts with a comma, so it must follow another member. Unlike a name, an error with bytes that
// are not UTF-8 is given with replacements only.
void appendError(std::string& out, const std::string& error) {
  out += ",\"error\":";
  if (error.empty()) {
    out += "null";
  } else {
    appendJsonString(out, error);
  }
}

// The counts of the chosen kinds as a JSON object: {"scripts":1,"comments":0}.
std::string jsonCounts(const RemoveKinds& kinds, const BlockCounts& counts) {
  std::string text = "{";
  const auto add = [&](bool chosen, const char* name, std::int64_t count) {
    if (!chosen) return;
    // More than the opening brace means a member is already there. Kinds that were not chosen are
    // left out rather than given as 0.
    if (text.size() > 1) text += ',';
    text += '"' + std::string(name) + "\":" + std::to_string(count);
  };
  add(kinds.scripts, "scripts", counts.scripts);
  add(kinds.iframes, "iframes", counts.iframes);
  add(kinds.comments, "comments", counts.comments);
  return text + "}";
}

// What sealing took out, with the run's level, as ",\"sealed\":{...}":
// "policies" is 0 or 1 for a page; "unwrapped" only with --unwrap-noscript.
std::string jsonSealed(const SealSettings& seal, const SealCounts& sealed) {
  // Without sealing the result is empty, comma included, so the caller can append it
  // unconditionally.
  if (seal.level == Sealing::None) return {};
  const auto member = [](const char* key, std::int64_t n) {
    return "\"" + std::string(key) + "\":" + std::to_string(n);
  };
  return ",\"sealed\":{" + member("handlers", sealed.handlers) + ',' +
         member("script_urls", sealed.scriptUrls) + ',' + member("tags", sealed.tags) + ',' +
         member("plugins", sealed.plugins) + ',' +
         (seal.unwrapNoscript ? member("unwrapped", sealed.unwrapped) + ',' : std::string()) +
         member("policies", sealed.policies) + '}';
}

std::string pageLine(const Options& options, const std::string& name, const std::string& output,
                     const BlockCounts& removed, const SealCounts& sealed, bool changed,
                     const std::string& error) {
  std::string line = "{\"type\":\"page\",";
  appendName(line, "name", name);
  line += ',';
  appendName(line, "output", output);
  line += ",\"removed\":" + jsonCounts(options.kinds, removed);
  line += jsonSealed(options.seal, sealed);
  line += changed ? ",\"changed\":true" : ",\"changed\":false";
  appendError(line, error);
  return line + "}\n";
}

// {"read":12,"cleaned":3,"updated":0,"kept":9}
std::string jsonRecords(const RecordCounts& records) {
  return "{\"read\":" + std::to_string(records.read) +
         ",\"cleaned\":" + std::to_string(records.cleaned) +
         ",\"updated\":" + std::to_string(records.updated) +
         ",\"kept\":" + std::to_string(records.kept()) + "}";
}

// A web archive: its records and the notes on those left as they were.
std::string archiveLine(const Options& options, const std::string& name, const std::string& output,
                        const PageReport& report, const std::string& error) {
  std::string line = "{\"type\":\"archive\",";
  appendName(line, "name", name);
  line += ',';
  appendName(line, "output", output);
  line += ",\"removed\":" + jsonCounts(options.kinds, report.removed);
  line += jsonSealed(options.seal, report.sealing);
  line += ",\"records\":" + jsonRecords(report.records) + ",\"notes\":[";
  for (std::size_t i = 0; i < report.notes.size(); ++i) {
    if (i > 0) line += ',';
    appendJsonString(line, report.notes[i]);
  }
  line += ']';
  // The changes are asked for only of a report that counted; otherwise the line says false.
  line += report.counted() && report.changed() ? ",\"changed\":true" : ",\"changed\":false";
  appendError(line, error);
  return line + "}\n";
}

}  // namespace

// An archive is recognised first, then a copy; what remains is a page. A copy's object has no
// counts and no "changed" member.
void JsonSink::entry(const PageReport& report, const std::string& name, const std::string& output,
                     const std::string& errors) {
  if (report.archive) {
    m_console.out(archiveLine(m_options, name, output, report, errors));
    return;
  }
  if (!report.copy) {
    const bool changed = report.counted() && report.changed();
    m_console.out(
        pageLine(m_options, name, output, report.removed, report.sealing, changed, errors));
    return;
  }
  std::string line = "{\"type\":\"copy\",";
  appendName(line, "name", name);
  line += ',';
  appendName(line, "output", output);
  appendError(line, errors);
  m_console.out(line + "}\n");
}

// Written as a page with null output and empty counts, so that a reader finds the same members as
// for a page that was read.
void JsonSink::missing(const std::string& name, const std::string& error) {
  m_console.out(pageLine(m_options, name, {}, {}, {}, false, error));
}

void JsonSink::unreadFolder(const std::string& folder, const std::string& error) {
  std::string line = "{\"type\":\"folder\",";
  appendName(line, "name", folder);
  appendError(line, error);
  m_console.out(line + "}\n");
}

// "type" comes first without a comma, and the local helper puts one before each member it adds.
// "archives" and "records" appear only when the run met at least one archive.
void JsonSink::summary(const RunSummary& summary) {
  const auto member = [](const char* key, std::size_t n) {
    return ",\"" + std::string(key) + "\":" + std::to_string(n);
  };
  m_console.out(
      "{\"type\":\"summary\"" + member("pages", summary.pages()) +
      member("cleaned", summary.cleaned) + member("unchanged", summary.unchanged) +
      member("failed", summary.failed) + ",\"removed\":" +
      jsonCounts(m_options.kinds, summary.removed) + jsonSealed(m_options.seal, summary.sealed) +
      member("copied", summary.copied) + member("not_copied", summary.notCopied) +
      member("passed_over", summary.passedOver) + member("folders_unread", summary.foldersUnread) +
      (summary.archives > 0
           ? member("archives", summary.archives) + ",\"records\":" + jsonRecords(summary.records)
           : std::string()) +
      ",\"dry_run\":" + (m_options.dryRun ? "true" : "false") + "}\n");
}

}  // namespace quillmere::cli
