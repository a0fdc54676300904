/*
 * Builds version records byte by byte, writes them into temporary files and checks the text that
 * GetFileVersionText reads from them. VersionBlock assembles a record from little-endian words,
 * and the fixture's Write stores it, with or without other bytes around it. A file without a
 * usable record must give an empty text, not an error. The tests at the end read real executables
 * instead.
 */
#include "about/lmGetVersion.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QVersionNumber>

#include <cstdint>
#include <string>

namespace quillmere {
namespace {

// The low byte goes first whatever the byte order of the machine: 0x1234 is written as 34 12.
void Put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// The low word goes first, so 0xFEEF04BD is written as BD 04 EF FE.
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// The root block of a version resource holding a file version.
std::string VersionBlock(std::uint16_t major, std::uint16_t minor, std::uint16_t release,
                         std::uint16_t build, std::uint32_t signature = 0xFEEF04BD) {
  std::string block;
  // The whole block takes 92 bytes: 6 for these three words, 32 for the key, 2 for the padding and
  // 52 for the 13 words at the end.
  Put16(block, 92);
  Put16(block, 52);
  Put16(block, 0);
  // The length of 16 takes in the zero after the 15 characters of the key. Each character is
  // widened to 16 bits.
  for (char c : std::string("VS_VERSION_INFO", 16)) Put16(block, static_cast<unsigned char>(c));
  Put16(block, 0);  // padding to 32 bits
  // Two 16-bit parts share one word: 2 and 7 give 0x00020007, and release 0 with build 180 gives
  // 0x000000B4. The pair is written twice below.
  const std::uint32_t high = (std::uint32_t{major} << 16) | minor;
  const std::uint32_t low = (std::uint32_t{release} << 16) | build;
  for (std::uint32_t word :
       {signature, 0x00010000u, high, low, high, low, 0x3Fu, 0u, 0x40004u, 1u, 0u, 0u, 0u})
    Put32(block, word);
  return block;
}

class VersionTextTest : public ::testing::Test {
 protected:
  QString Write(const char* name, const std::string& bytes) {
    const QString path = Dir.filePath(QLatin1String(name));
    QFile file(path);
    // Not an ASSERT, which cannot be used in a function that returns a value. The file is closed
    // when this function returns, so the bytes are written out before a reader opens the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  QTemporaryDir Dir;
};

TEST_F(VersionTextTest, FormatsTheFileVersionOfARecord) {
  struct Case {
    const char* name;
    std::uint16_t major, minor, release, build;
    const char* longForm;
    const char* shortForm;
  };
  // Minor and release are printed with nothing between them: 2, 7, 0 gives v2.70 and 1, 1, 10
  // gives v1.110. Both forms begin with a blank.
  const Case cases[] = {
      {"typical", 2, 7, 0, 180, " v2.70 Build 180", " v2.70"},
      {"minor and release run together", 1, 1, 10, 5, " v1.110 Build 5", " v1.110"},
      {"all zero but major", 3, 0, 0, 0, " v3.00 Build 0", " v3.00"},
      {"16-bit limits", 65535, 65535, 65535, 65535, " v65535.6553565535 Build 65535",
       " v65535.6553565535"},
  };
  // Some bytes before the record, as in a real executable.
  const std::string before = std::string(
                                 "\x7f"
                                 "ELF",
                                 4) +
                             std::string(1001, '\x90');
  // The 4 and 1001 bytes in front put the record at the odd offset 1005, so a search of aligned
  // positions only would miss it.
  for (const Case& c : cases) {
    const QString file =
        Write(c.name, before + VersionBlock(c.major, c.minor, c.release, c.build) + "tail");
    EXPECT_EQ(GetFileVersionText(file, true), QLatin1String(c.longForm)) << c.name;
    EXPECT_EQ(GetFileVersionText(file, false), QLatin1String(c.shortForm)) << c.name;
  }
}

TEST_F(VersionTextTest, FilesWithoutAUsableRecordGiveTheEmptyText) {
  const std::string good = VersionBlock(2, 7, 0, 180);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The cut record keeps 88 of its 92 bytes. In the last case the three leading words, 6 bytes,
  // are gone, so the key stands at the very start of the file.
  const Case cases[] = {
      {"no record", std::string(4096, 'x')},
      {"empty file", std::string()},
      {"wrong signature", VersionBlock(2, 7, 0, 180, 0xFEEF04BE)},
      {"record cut off", good.substr(0, good.size() - 4)},
      {"key without a block before it", good.substr(6)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetFileVersionText(Write(c.name, c.bytes), true), QString()) << c.name;
  EXPECT_EQ(GetFileVersionText(Dir.filePath(QStringLiteral("missing.exe")), true), QString());
  EXPECT_EQ(GetFileVersionText(Dir.path(), true), QString());
}

TEST_F(VersionTextTest, DecoyKeyBeforeTheRecordIsPassedOver) {
  // The key text alone (as the reader's own code holds it) is no record.
  const std::string decoy = VersionBlock(9, 9, 9, 9, 0x12345678);
  // The search must go on after the record with the wrong signature. The real one starts at offset
  // 95, after 92 bytes of decoy and 3 of filler.
  const QString file = Write("decoy", decoy + std::string(3, 'z') + VersionBlock(1, 2, 3, 4));
  EXPECT_EQ(GetFileVersionText(file, true), QStringLiteral(" v1.23 Build 4"));
}

TEST(ProgramVersionTest, TestProgramHasNoRecordAlthoughItHoldsTheReader) {
  EXPECT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath(), true), QString());
}

#ifdef QUILLMERE_PROGRAM
TEST(ProgramVersionTest, ProgramCarriesTheProjectVersion) {
  // The build is the fourth segment, which has no accessor of its own; segmentAt gives 0 if the
  // project version has only three.
  const QVersionNumber version =
      QVersionNumber::fromString(QStringLiteral(QUILLMERE_PROJECT_VERSION));
  const QString expected =
      QString::asprintf(" v%d.%d%d Build %d", version.majorVersion(), version.minorVersion(),
                        version.microVersion(), version.segmentAt(3));
  EXPECT_EQ(GetFileVersionText(QStringLiteral(QUILLMERE_PROGRAM), true), expected);
}
#endif

}  // namespace
}  // namespace quillmere
