/*
 * Splits header text into fields, lets them be looked up and changed by name, and joins them
 * again. Each parsed field holds both its value and its original line: text writes the line while
 * there is one, and set clears it so that the field is rebuilt from name and value. Lines without
 * a colon get an empty name, so lookups and changes pass them over.
 */
#include "core/archive/HeaderFields.h"

#include <cctype>

#include "core/text/Blank.h"

namespace quillmere {

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for the negative values a signed char holds for
    // bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool startsWithNoCase(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && equalsNoCase(text.substr(0, head.size()), head);
}

HeaderFields HeaderFields::parse(std::string_view lines) {
  HeaderFields header;
  std::size_t at = 0;
  while (at < lines.size()) {
    std::size_t end = lines.find('\n', at);
    // The line keeps its LF, and a last line without one runs to the end, so a line is never empty
    // and line[0] exists.
    end = end == std::string_view::npos ? lines.size() : end + 1;
    const std::string_view line = lines.substr(at, end - at);
    at = end;
    const bool folded = line[0] == ' ' || line[0] == '\t';
    // A folded line extends the field before it: "A: 1" followed by " 2" gives the value "1 2".
    // With no field before it, it is read as a line of its own.
    if (folded && !header.m_fields.empty()) {
      Field& last = header.m_fields.back();
      last.line += line;
      last.value += ' ';
      last.value += trimBlanks(line);
      continue;
    }
    Field field;
    field.line = std::string(line);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      field.name = std::string(trimBlanks(line.substr(0, colon)));
      field.value = std::string(trimBlanks(line.substr(colon + 1)));
    }
    header.m_fields.push_back(std::move(field));
  }
  return header;
}

// The pointer leads into m_fields, so a later set or remove may leave it dangling.
const std::string* HeaderFields::find(std::string_view name) const {
  for (const Field& field : m_fields) {
    if (!field.name.empty() && equalsNoCase(field.name, name)) return &field.value;
  }
  return nullptr;
}

void HeaderFields::set(std::string_view name, std::string value) {
  bool found = false;
  for (auto it = m_fields.begin(); it != m_fields.end();) {
    if (it->name.empty() || !equalsNoCase(it->name, name)) {
      ++it;
    } else if (!found) {
      it->value = std::move(value);
      it->line.clear();
      found = true;
      ++it;
    } else {
      // Later duplicates go; erase already returns the next field, so there is no increment here.
      it = m_fields.erase(it);
    }
  }
  if (!found) m_fields.push_back({std::string(name), std::move(value), {}});
}

std::optional<std::string> HeaderFields::remove(std::string_view name) {
  std::optional<std::string> removed;
  for (auto it = m_fields.begin(); it != m_fields.end();) {
    if (it->name.empty() || !equalsNoCase(it->name, name)) {
      ++it;
      continue;
    }
    // Values x and y come back as "x, y"; a field with an empty value still gives a string, unlike
    // an absent one.
    removed = removed ? *removed + ", " + it->value : it->value;
    it = m_fields.erase(it);
  }
  return removed;
}

std::string HeaderFields::text(std::string_view lineBreak) const {
  std::string out;
  for (const Field& field : m_fields) {
    // An empty line among fields (after a line ended by a lone LF) would end
    // a header written with CR LF where the original went on.
    if (field.name.empty() && trimBlanks(field.line).empty()) continue;
    if (!field.line.empty()) {
      out += field.line;
    } else {
      out += field.name;
      out += ": ";
      out += field.value;
      out += lineBreak;
    }
  }
  return out;
}

}  // namespace quillmere
