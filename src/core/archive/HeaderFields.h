#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// The "Name: value" lines of a WARC or an HTTP header, in order and byte for
// byte, so that a header written again differs only where it was changed.
class HeaderFields {
 public:
  struct Field {
    std::string name;
    std::string value;  // without the blanks around it; folded lines joined
    std::string line;   // as it was, with its line break and folded lines; empty once changed
  };

  // The lines between the first line and the empty line that ends a header.
  // A line without a colon is kept as it was, as a field without a name.
  static HeaderFields parse(std::string_view lines);

  // The value of the first field of that name (case-insensitive), or null.
  const std::string* find(std::string_view name) const;
  // Gives the first field of that name the value (the others go), or adds
  // the field at the end.
  void set(std::string_view name, std::string value);
  // Takes every field of that name away; their values joined by ", ", or
  // nothing when there was none.
  std::optional<std::string> remove(std::string_view name);

  // The lines again; changed and added ones end with lineBreak, and empty
  // lines among them go.
  std::string text(std::string_view lineBreak) const;

  const std::vector<Field>& fields() const { return m_fields; }

 private:
  std::vector<Field> m_fields;
};

bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view head);

}  // namespace quillmere
