// Names are printed on one line, and tell apart names that differ.
#include "cli/ShownName.h"

#include <gtest/gtest.h>

namespace quillmere::cli {
namespace {

// Checks that shownName() turns control bytes and backslashes into visible escapes and leaves
// other bytes alone, even those that are not valid UTF-8.
TEST(ShownNameTest, ControlBytesAreEscaped) {
  const struct {
    const char* name;
    // A std::string, because the NUL row gives its length, 4, explicitly; read as a C string it
    // would end after the "a".
    std::string raw;
    std::string shown;
  } cases[] = {
      {"an ordinary name is kept", "site/a b.htm", "site/a b.htm"},
      {"a line break", "new\nline.htm", "new\\nline.htm"},
      {"a carriage return and a tab", "a\rb\tc.htm", "a\\rb\\tc.htm"},
      {"an escape sequence cannot reach the terminal", "\x1b[2Jx.htm", "\\x1b[2Jx.htm"},
      {"a NUL byte and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"a backslash is doubled, so a name spelling an escape stays apart", "a\\nb.htm",
       "a\\\\nb.htm"},
      {"UTF-8 and other high bytes are kept", "caf\xc3\xa9-\xff.htm", "caf\xc3\xa9-\xff.htm"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shownName(c.raw), c.shown);
  }
}

}  // namespace
}  // namespace quillmere::cli
