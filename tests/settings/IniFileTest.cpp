#include "settings/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/TempTree.h"

namespace quillmere {
namespace {

using test::readFile;
using test::writeFile;

class IniFileTest : public ::testing::Test {
 protected:
  std::string pathOf(const char* name) const { return m_tree.path(name); }
  IniFile iniWith(const std::string& content) const {
    const std::string path = pathOf("test.ini");
    writeFile(path, content);
    return IniFile(path);
  }
  test::TempTree m_tree;
};

struct IntegerCase {
  const char* name;
  const char* text;
  // nullopt means the text was refused, which keeps a refusal apart from a valid 0.
  std::optional<std::int32_t> expected;
};

// The whole text has to be a number, so "12abc" is refused and not read as 12. Decimals must fit a
// signed 32-bit integer, while hex is taken as a 32-bit pattern: 0xFFFFFFFF has all bits set and
// reads as -1, and 0x100000000 needs a 33rd bit and is refused. A sign is accepted once, and not
// after the hex prefix.
TEST(ParseIniIntegerTest, ReadsDecimalAndHexAndRefusesTheRest) {
  const IntegerCase cases[] = {
      {"plain decimal", "42", 42},
      {"zero", "0", 0},
      {"negative decimal", "-7", -7},
      {"explicit plus", "+3", 3},
      {"lower-case hex prefix", "0x2", 2},
      {"upper-case hex prefix and digits", "0X1F", 31},
      {"hex spells all 32 bits", "0xFFFFFFFF", -1},
      {"largest int", "2147483647", 2147483647},
      {"smallest int", "-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"decimal overflow", "2147483648", std::nullopt},
      {"hex over 32 bits", "0x100000000", std::nullopt},
      {"letters", "abc", std::nullopt},
      {"empty", "", std::nullopt},
      {"number then letters", "12abc", std::nullopt},
      {"prefix without digits", "0x", std::nullopt},
      {"bad hex digit", "0xg", std::nullopt},
      {"double sign", "--1", std::nullopt},
      {"sign after the prefix", "0x-1", std::nullopt},
      {"decimal point", "1.5", std::nullopt},
      {"word yes", "yes", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseIniInteger(c.text), c.expected) << c.name;
}

struct ReadCase {
  const char* name;
  const char* content;
  const char* section;
  const char* key;
  // nullopt stands for a key that was not found, an empty string for a key that is present with
  // nothing after its equals sign.
  std::optional<std::string> expected;
};

// The first match wins for sections as well as keys. A line is split at its first equals sign, so
// "Key=a=b" gives "a=b". Semicolon and hash mark a comment only where they begin the line; inside
// a value they are ordinary characters. A pair of enclosing quotes is removed and protects the
// blanks within it, but a quote without a partner belongs to the value.
TEST_F(IniFileTest, FindsValuesByTheRulesOfIniFiles) {
  const ReadCase cases[] = {
      {"exact names", "[Preferences]\nRemoveMethod=2\n", "Preferences", "RemoveMethod", "2"},
      {"section and key ignore case", "[preferences]\nREMOVEMETHOD=2\n", "Preferences",
       "RemoveMethod", "2"},
      {"blanks around key and value", "[P]\n  Key \t=  some value \n", "P", "Key", "some value"},
      {"blanks inside the header", "[ P ]\nKey=1\n", "P", "Key", "1"},
      {"first duplicate key counts", "[P]\nKey=first\nKey=second\n", "P", "Key", "first"},
      {"first duplicate section counts", "[P]\nKey=first\n[P]\nKey=second\n", "P", "Key", "first"},
      {"key of another section", "[Q]\nKey=1\n[P]\nOther=2\n", "P", "Key", std::nullopt},
      {"key after the section ended", "[P]\nA=1\n[Q]\nKey=2\n", "P", "Key", std::nullopt},
      {"comment is no key", "[P]\n;Key=1\n# Key=2\n", "P", "Key", std::nullopt},
      {"equals sign in the value", "[P]\nKey=a=b\n", "P", "Key", "a=b"},
      {"enclosing quotes come off", "[P]\nKey=\" padded \"\n", "P", "Key", " padded "},
      {"single quote stays", "[P]\nKey=\"open\n", "P", "Key", "\"open"},
      {"backslashes and comment marks stay", "[P]\nKey=\\a b;c#d\\\n", "P", "Key", "\\a b;c#d\\"},
      {"empty value", "[P]\nKey=\n", "P", "Key", ""},
      {"CR LF line breaks", "[P]\r\nKey=1\r\nNext=2\r\n", "P", "Key", "1"},
      {"byte order mark before the first header", "\xEF\xBB\xBF[P]\nKey=1\n", "P", "Key", "1"},
      {"last line without a line break", "[P]\nKey=1", "P", "Key", "1"},
      {"missing section", "[Q]\nKey=1\n", "P", "Key", std::nullopt},
      {"empty file", "", "P", "Key", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(iniWith(c.content).readValue(c.section, c.key), c.expected) << c.name;
}

// Missing, empty and unparsable entries all give the caller's default. The defaults are picked to
// differ from the stored value, so a read that wrongly fell back would show.
TEST_F(IniFileTest, TypedReadsFallBackToTheDefault) {
  const IniFile ini =
      iniWith("[P]\nhex=0x2\nword=abc\nempty=\ntwo=2\nzero=0\nyes=yes\ntext=as stored\n");
  EXPECT_EQ(ini.readInteger("P", "hex", 9), 2);
  EXPECT_EQ(ini.readInteger("P", "word", 9), 9);
  EXPECT_EQ(ini.readInteger("P", "empty", 9), 9);
  EXPECT_EQ(ini.readInteger("P", "missing", 9), 9);
  // A non-zero integer counts as true, so 2 is enough.
  EXPECT_TRUE(ini.readBool("P", "two", false));
  EXPECT_FALSE(ini.readBool("P", "zero", true));
  // "yes" is not an integer, so the same entry follows whichever default is passed in.
  EXPECT_TRUE(ini.readBool("P", "yes", true));
  EXPECT_FALSE(ini.readBool("P", "yes", false));
  EXPECT_EQ(ini.readString("P", "text", "default"), "as stored");
  EXPECT_EQ(ini.readString("P", "missing", "default"), "default");
}

// Opening a path without a file must not throw. The round trip below relies on this, as its first
// pass starts with no file.
TEST_F(IniFileTest, MissingFileReadsAsEmpty) {
  const IniFile ini(pathOf("absent.ini"));
  EXPECT_EQ(ini.readValue("P", "Key"), std::nullopt);
  EXPECT_EQ(ini.text(), "");
}

struct WriteCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  // The full text is compared, so a changed blank line, comment or line break elsewhere in the
  // file fails the row too.
  const char* after;
};

// A new key goes after the last entry of its section and before the blanks and comments that
// follow, or right under the header if the section has no entries. A new section goes to the end,
// set off by one blank line, which is not doubled if the text already ends with one. A replaced
// line keeps the spelling of its key but loses the blanks around it: " A = 1 " becomes "A=7".
TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLine) {
  // Reading strips outer blanks and one pair of quotes, so values with either are stored inside an
  // extra pair: "x" with its quotes becomes ""x"". A value ends at its first line break; otherwise
  // "a\nB=9" would add an entry B.
  const WriteCase cases[] = {
      {"new file", "", "P", "A", "1", "[P]\nA=1\n"},
      {"replaced in place, spelling of the key kept", "[P]\nkey=1\nB=2\n", "P", "KEY", "5",
       "[P]\nkey=5\nB=2\n"},
      {"blanks and comments around an entry kept", "; top\n\n[P]\n; about A\n A = 1 \n\nB=2\n", "P",
       "A", "7", "; top\n\n[P]\n; about A\nA=7\n\nB=2\n"},
      {"missing key after the last key of its section", "[P]\nA=1\n\n; the next one\n[Q]\nB=2\n",
       "P", "C", "3", "[P]\nA=1\nC=3\n\n; the next one\n[Q]\nB=2\n"},
      {"missing key in an empty section", "[P]\n[Q]\nB=2\n", "P", "C", "3", "[P]\nC=3\n[Q]\nB=2\n"},
      {"missing section at the end", "[Q]\nB=2\n", "P", "A", "1", "[Q]\nB=2\n\n[P]\nA=1\n"},
      {"missing section after a blank last line", "[Q]\nB=2\n\n", "P", "A", "1",
       "[Q]\nB=2\n\n[P]\nA=1\n"},
      {"last line without a line break", "[P]\nA=1", "P", "B", "2", "[P]\nA=1\nB=2\n"},
      {"CR LF kept and used for new lines", "[P]\r\nA=1\r\n", "P", "B", "2",
       "[P]\r\nA=1\r\nB=2\r\n"},
      {"commented-out key is not replaced", "[P]\n;A=1\n", "P", "A", "2", "[P]\nA=2\n;A=1\n"},
      {"backslashes stored as they are", "", "P", "Dir", "\\x y\\", "[P]\nDir=\\x y\\\n"},
      {"blanks at the ends are quoted", "", "P", "Dir", " x ", "[P]\nDir=\" x \"\n"},
      {"enclosing quotes are quoted again", "", "P", "Dir", "\"x\"", "[P]\nDir=\"\"x\"\"\n"},
      {"a line break cannot start a new entry", "", "P", "Dir", "a\nB=9", "[P]\nDir=a\n"},
  };
  for (const auto& c : cases) {
    IniFile ini = iniWith(c.before);
    ini.writeString(c.section, c.key, c.value);
    EXPECT_EQ(ini.text(), c.after) << c.name;
  }
}

TEST_F(IniFileTest, WrittenValuesReadBackUnchanged) {
  // The awkward cases are those that reading would alter if writing did not quote them. A lone
  // quote is the first and the last character at once and must not be taken for an enclosing pair.
  const char* values[] = {"\\Program Files\\Out\\",
                          "/home/u/a;b#c",
                          " leading",
                          "trailing ",
                          "\"quoted\"",
                          "",
                          "n\xC3\xA4me",
                          "x=y",
                          "\"",
                          "tab\tinside"};
  const std::string path = pathOf("roundtrip.ini");
  for (const char* value : values) {
    // The passes share one file, so the first creates the entry and the later ones replace it.
    IniFile ini(path);
    ini.writeString("P", "Dir", value);
    ini.save();
    // A new object does the reading, so the value comes from the disk and not from the memory of
    // the writer.
    EXPECT_EQ(IniFile(path).readValue("P", "Dir"), std::string(value)) << value;
  }
}

TEST_F(IniFileTest, SaveKeepsTheModeOfTheFile) {
  IniFile ini = iniWith("[P]\nA=1\n");
  // A save that puts a new file in place of the old one would lose this mode unless it carries it
  // over.
  ASSERT_EQ(::chmod(ini.fileName().c_str(), 0640), 0);
  ini.writeInteger("P", "A", 2);
  ini.save();
  struct stat st {};
  ASSERT_EQ(::stat(ini.fileName().c_str(), &st), 0);
  // st_mode also holds the file type, so the mask leaves just the permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(readFile(ini.fileName()), "[P]\nA=2\n");
}

// Renaming a new file over an old one needs write access to the folder only, so the read-only row
// checks that the mode of the file itself is respected.
TEST_F(IniFileTest, FailedWriteRaisesAndLeavesTheFileAlone) {
  struct FailureCase {
    const char* name;
    std::string path;
    bool makeReadOnly;
  };
  const FailureCase cases[] = {
      {"read-only file", pathOf("readonly.ini"), true},
      {"missing folder", pathOf("no/such/folder/x.ini"), false},
      {"a folder in place of the file", pathOf("folder.ini"), false},
  };
  std::filesystem::create_directory(pathOf("folder.ini"));
  writeFile(pathOf("readonly.ini"), "[P]\nA=1\n");
  ASSERT_EQ(::chmod(pathOf("readonly.ini").c_str(), 0444), 0);

  for (const auto& c : cases) {
    const std::string before = readFile(c.path);
    IniFile ini(c.path);
    ini.writeInteger("P", "A", 2);
    try {
      ini.save();
      // Reached only if save() returns normally; without it a save that failed silently would
      // pass.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const IniWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + c.path) << c.name;
      EXPECT_EQ(e.fileName(), c.path) << c.name;
      EXPECT_FALSE(e.reason().empty()) << c.name;
    }
    EXPECT_EQ(readFile(c.path), before) << c.name;
  }
  // No temporary file is left beside the settings.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(m_tree.root()))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  // The exact list also shows that the failed save did not create the missing folder "no".
  EXPECT_EQ(names, (std::vector<std::string>{"folder.ini", "readonly.ini"}));
}

}  // namespace
}  // namespace quillmere
