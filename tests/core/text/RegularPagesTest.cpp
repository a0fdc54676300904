// Pages of regular shape, where the vector loops meet their limits: lines
// all of one length around the vector widths and the byte counters' 255 and
// 256, thousands of blank lines, markers at every offset from the start of a
// vector. Random pages hardly ever have such a shape.

#include <gtest/gtest.h>

#include "Choices.h"

namespace quillmere {
namespace {

const fuzz::Choice kChoices[] = {
    {RemoveKinds{}, LineBreakMode::CrLf},
    {RemoveKinds{}, LineBreakMode::Keep},
    {RemoveKinds{false, false, false}, LineBreakMode::CrLf},  // the line breaks alone
};

std::string disagreement(const std::string& page) {
  for (const fuzz::Choice& choice : kChoices) {
    std::string difference = fuzz::disagreement(page, choice);
    if (!difference.empty()) return difference;
  }
  return {};
}

// lines lines of width bytes, each ended by brk; with a block, every
// every-th line is that block instead (or, leaving them out, no line).
std::string lines(std::size_t lines, std::size_t width, const std::string& brk,
                  const std::string& block = "", std::size_t every = 0, bool leaveOut = false) {
  std::string page;
  for (std::size_t i = 0; i < lines; ++i) {
    if (every != 0 && i % every == every - 1) {
      if (leaveOut) continue;
      page += block;
    } else {
      page += std::string(width, static_cast<char>('a' + i % 26));
    }
    page += brk;
  }
  return page;
}

TEST(RegularPages, LinesOfOneLengthInEveryBreakStyle) {
  const std::size_t widths[] = {1, 15, 16, 17, 30, 31, 32, 33, 63, 64, 65, 127, 254, 255, 256, 257};
  for (const std::string brk : {"\n", "\r\n", "\r", "\n\r"}) {
    SCOPED_TRACE(fuzz::show(brk));
    for (const std::size_t width : widths) {
      SCOPED_TRACE(width);
      ASSERT_EQ(disagreement(lines(300, width, brk)), "");
      ASSERT_EQ(disagreement(lines(300, width, brk, "<script>s</script>", 7)), "");
      ASSERT_EQ(disagreement(lines(300, width, brk, "<!--c-->", 2)), "");
    }
  }
}

TEST(RegularPages, ThousandsOfBlankLines) {
  for (const std::string brk : {"\n", "\r\n", "\r", "\n\r"}) {
    SCOPED_TRACE(fuzz::show(brk));
    ASSERT_EQ(disagreement(lines(9000, 0, brk)), "");
    ASSERT_EQ(disagreement(lines(9000, 0, brk, "<iframe f></iframe>", 300)), "");
    // Counted, too: LF CR LF CR ... reads as LF, CR LF, ..., CR LF, CR.
    std::string page = lines(9000, 0, brk);
    cleanPage(page, RemoveSettings{RemoveKinds{}, LineBreakMode::CrLf});
    EXPECT_EQ(page, lines(brk == "\n\r" ? 9001 : 9000, 0, "\r\n"));
  }
}

TEST(RegularPages, MarkersAtEveryOffsetOfAVector) {
  const std::string blocks[] = {
      "<script>x</script>",  "<noscript>x</noscript>", "<!--x-->",
      "<iframe x></iframe>", "<XMP><!--x--></XMP>",    "<style><!--x--></style></head><!--y-->"};
  for (const std::string& block : blocks) {
    SCOPED_TRACE(block);
    for (std::size_t offset = 0; offset < 100; ++offset) {
      SCOPED_TRACE(offset);
      const std::string page = std::string(offset, 'a') + block + std::string(70, 'b') + "\n";
      ASSERT_EQ(disagreement(page), "");
      ASSERT_EQ(disagreement(std::string(offset, '\n') + block + "\n" + block), "");
    }
  }
}

// Pages without a CR have their LFs widened eight bytes at a time, each
// pattern of LFs in eight bytes by its own shuffle: every pattern, at every
// place in a vector, and the pages' starts, where the gap left for the wide
// stores runs out.
TEST(RegularPages, EveryPatternOfLineFeedsInEightBytes) {
  std::string patterns;
  for (unsigned lfs = 0; lfs < 256; ++lfs) {
    for (unsigned bit = 0; bit < 8; ++bit) {
      patterns += (lfs >> bit & 1) != 0 ? '\n' : static_cast<char>('a' + (lfs + bit) % 26);
    }
  }
  for (std::size_t offset = 0; offset < 33; ++offset) {
    SCOPED_TRACE(offset);
    ASSERT_EQ(disagreement(std::string(offset, 'x') + patterns), "");
    ASSERT_EQ(disagreement(patterns.substr(offset * 61)), "");
    ASSERT_EQ(disagreement(std::string(offset, '\n') + std::string(70, 'y') + patterns), "");
  }
}

// Without a CR, the pieces between cuts are widened to CR LF as they move
// down, while the cuts before them leave room: the room after the first cut
// is set here byte by byte, so that it runs out at every place of a vector
// step, with the first cut too short for the text before it as well; pages
// end with a break, without one, and with a block.
TEST(RegularPages, PiecesWidenedWhileTheCutsLeaveRoom) {
  // Lines of 0 to 8 bytes, no two letters in a row alike, so that a byte
  // written over before it was read shows; runs of blank lines; a comment
  // line now and then.
  std::string body;
  for (std::size_t i = 0; i < 600; ++i) {
    const std::size_t width = i % 60 < 45 ? i * 7 % 9 : 0;
    for (std::size_t j = 0; j < width; ++j) body += static_cast<char>('a' + (i + j) % 26);
    body += i % 23 == 22 ? "<!--c-->\n" : "\n";
  }
  // 25 LFs: more than the first cut takes out while room is short.
  std::string head;
  for (char c = 'a'; c < 'a' + 25; ++c) head += std::string(1, c) + "\n";
  for (std::size_t room = 0; room < 120; ++room) {
    SCOPED_TRACE(room);
    const std::string page = head + "<script>" + std::string(room, 's') + "</script>" + body;
    ASSERT_EQ(disagreement(page), "");
    ASSERT_EQ(disagreement(page + "last"), "");
    ASSERT_EQ(disagreement(page + "<iframe f></iframe>"), "");
    ASSERT_EQ(disagreement("<!--" + std::string(room, 'c') + "-->" + body), "");
  }
}

// Pages too dense in markers for the index, wholly or from some way in: the
// index gives up and the passes that move the text clean the page, with the
// same result.
TEST(RegularPages, DensePagesCleanAsSparseOnes) {
  const struct {
    const char* name;
    std::string sparse;  // the start of the page, and what is left of it
    std::string left;
  } starts[] = {
      {"dense from the start", "", ""},
      {"dense after a sparse start", lines(3000, 60, "\n", "<script>s</script>", 100),
       lines(3000, 60, "\n", "", 100, true)},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    for (const LineBreakMode mode : {LineBreakMode::Keep, LineBreakMode::CrLf}) {
      std::string page = start.sparse;
      for (int i = 0; i < 20000; ++i) page += "<!--c-->\nkept\n<iframe f></iframe>\n";
      const BlockCounts counts = cleanPage(page, {RemoveKinds{}, mode});
      std::string expected = start.left;
      for (int i = 0; i < 20000; ++i) expected += "kept\n";
      if (mode == LineBreakMode::CrLf) {
        std::string crlf;
        for (const char c : expected) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        expected = crlf;
      }
      EXPECT_EQ(counts.comments, 20000);
      EXPECT_EQ(counts.iframes, 20000);
      EXPECT_EQ(counts.scripts, start.sparse.empty() ? 0 : 30);
      EXPECT_EQ(page.size(), expected.size());
      EXPECT_TRUE(page == expected);
    }
  }
}

}  // namespace
}  // namespace quillmere
