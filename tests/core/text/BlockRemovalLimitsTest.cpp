// The block removal where its fast paths meet their limits: the places of
// both markers are read 64 at a time (and only with 64 + 16 bytes and the
// marker's length left in the piece), a kept run of sixteen bytes or fewer is
// moved by one copy of sixteen (with sixteen removed bytes to write into and
// sixteen left to read), and a head joined across a removal is tried with
// sixteen bytes on each side. Every case is held against the literal
// reference; random pages hardly ever have these shapes.

#include <gtest/gtest.h>

#include "Choices.h"
#include "Reference.h"
#include "core/text/TagBlocks.h"

namespace quillmere {
namespace {

struct Pair {
  const char* name;
  std::string open, close;
};

// The engine's own markers, pairs whose blocks are short enough to leave
// fewer than sixteen removed bytes, and markers longer than sixteen bytes,
// which the places read in advance leave to the wide scan.
const Pair kPairs[] = {
    {"script", "<script", "</script>"},
    {"comment", "<!--", "-->"},
    {"angle brackets", "<", ">"},
    {"dashes", "--", "--"},
    {"long marker", "<seventeenbyteslong", "</seventeenbyteslong>"},
};

std::string filler(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "abcdefghij"[i % 10];
  return s;
}

std::string difference(const Pair& pair, const std::string& input) {
  std::string text = input;
  std::string literal = input;
  const std::int64_t got = removeTagBlocks(pair.open, pair.close, text);
  const std::int64_t want = reference::removeTagBlocks(pair.open, pair.close, literal);
  if (text != literal) {
    return "text:\n  engine:    " + fuzz::show(text) + "\n  reference: " + fuzz::show(literal);
  }
  if (got != want) return "count " + std::to_string(got) + ", reference " + std::to_string(want);
  return {};
}

// Blocks apart by every distance up to past two blocks of places, with
// contents short and long: each marker lies at every offset of the places
// read, at the next 64 of them, and past them where the wide scan goes on.
TEST(BlockRemovalLimits, BlocksAtEveryDistance) {
  const std::size_t contents[] = {0, 1, 15, 16, 17, 47, 63, 64, 65, 127, 128, 129, 200};
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(pair.name);
    for (std::size_t gap = 0; gap < 140; ++gap) {
      for (const std::size_t content : contents) {
        std::string input;
        for (int i = 0; i < 8; ++i) {
          input += filler(gap) + pair.open + filler(content) + pair.close;
          if (i % 3 == 0) input += "\r\n";
        }
        ASSERT_EQ(difference(pair, input), "") << "gap " << gap << ", content " << content;
      }
    }
  }
}

// One block, with text of every length before and after it: the piece ends
// at every distance from where places can no longer be read, and the last
// kept run at every distance from the end.
TEST(BlockRemovalLimits, BlockNearTheEndOfThePiece) {
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(pair.name);
    for (std::size_t before = 0; before < 110; ++before) {
      for (std::size_t after = 0; after < 110; after += 3) {
        const std::string input =
            filler(before) + pair.open + "x" + pair.close + pair.open + pair.close + filler(after);
        ASSERT_EQ(difference(pair, input), "") << "before " << before << ", after " << after;
      }
    }
  }
}

// Kept runs of every length around sixteen between blocks whose removal
// leaves fewer or more than sixteen removed bytes to write into, then an
// opening marker that never closes, whose bytes are kept as they are.
TEST(BlockRemovalLimits, KeptRunsAroundSixteenBytes) {
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(pair.name);
    for (std::size_t kept = 0; kept < 40; ++kept) {
      for (std::size_t content = 0; content < 20; ++content) {
        for (const int blocks : {1, 2, 10}) {
          std::string input;
          for (int i = 0; i < blocks; ++i) {
            input += pair.open + filler(content) + pair.close + filler(kept);
          }
          input += pair.open + filler(20);
          ASSERT_EQ(difference(pair, input), "")
              << blocks << " blocks, kept " << kept << ", content " << content;
        }
      }
    }
  }
}

// Heads of every length of an opening marker, in both letter cases, each
// joined to its tail by a removal: after every count of kept bytes before
// them (fewer or more than sixteen), with every count of bytes after the last
// tail (fewer or more than sixteen left to read).
TEST(BlockRemovalLimits, HeadsJoinedAtEveryLimit) {
  for (const Pair& pair : kPairs) {
    SCOPED_TRACE(pair.name);
    for (std::size_t cut = 1; cut < pair.open.size(); ++cut) {
      for (const bool upper : {false, true}) {
        std::string head = pair.open.substr(0, cut);
        if (upper) {
          for (char& c : head) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
        const std::string tail = pair.open.substr(cut) + "y" + pair.close;
        for (std::size_t before = 0; before < 24; ++before) {
          for (std::size_t after = 0; after < 24; after += 2) {
            for (const int nested : {1, 3}) {
              std::string input = filler(before);
              for (int i = 0; i < nested; ++i) input += head;
              input += pair.open + pair.close;
              for (int i = 0; i < nested; ++i) input += tail;
              input += filler(after);
              ASSERT_EQ(difference(pair, input), "")
                  << "cut " << cut << ", before " << before << ", after " << after;
            }
          }
        }
      }
    }
  }
}

// The whole engine on pages dense enough to be cleaned moving the text, with
// a lone CR, an xmp block or a stray "<X" at every offset around the widths
// of the scan that looks for them before the passes, and blocks whose
// removal forms an xmp marker among joins both sparse and dense.
TEST(BlockRemovalLimits, DensePagesWithCarriageReturnsAndXmp) {
  const std::string dense = "<script>s</script><!--c-->\n";
  const std::string strays[] = {"\r", "\r\n", "<xmp><!--k--></xmp>", "<X", "<"};
  const fuzz::Choice choices[] = {{RemoveKinds{}, LineBreakMode::Keep},
                                  {RemoveKinds{}, LineBreakMode::CrLf},
                                  {RemoveKinds{false, false, true}, LineBreakMode::Keep}};
  for (const std::string& stray : strays) {
    SCOPED_TRACE(fuzz::show(stray));
    for (std::size_t at = 0; at < 140; ++at) {
      std::string page;
      while (page.size() < 200) page += dense;
      page.insert(at, stray);
      for (const fuzz::Choice& choice : choices) {
        ASSERT_EQ(fuzz::disagreement(page, choice), "") << "at " << at;
      }
      ASSERT_EQ(fuzz::disagreement(page + stray, choices[0]), "") << "at the end";
    }
  }
  // Markers that a removal forms after a kept byte, among the joins after
  // line breaks of the dense blocks, which cannot end a marker's head.
  const struct {
    const char* name;
    const char* tail;
  } formed[] = {
      {"xmp opened by a script removal", "<x<script>s</script>mp><!--in xmp--></xmp><!--c-->\n"},
      {"xmp opened by a noscript removal", "<x<noscript>n</noscript>mp><!--in xmp--></xmp>\n"},
      {"script opened by a noscript removal", "<scr<noscript>n</noscript>ipt><!--k--></script>\n"},
      {"script closed by a noscript removal", "<script><!--k--></<noscript>n</noscript>script>"},
  };
  for (const auto& tail : formed) {
    for (const std::size_t blocks : {2, 200}) {
      std::string page;
      for (std::size_t i = 0; i < blocks; ++i) page += dense;
      page += tail.tail;
      for (const fuzz::Choice& choice : choices) {
        ASSERT_EQ(fuzz::disagreement(page, choice), "") << tail.name << ", " << blocks << " blocks";
      }
    }
  }
}

// Sparse pages, cleaned from the index of their markers, written with CR LF.
// Whether a page holds a CR is seen by the scan that indexes it, in wide
// steps from the first aligned byte up to the last 128, and by a look at the
// bytes before and after those: a lone CR or a CR LF at every offset of a
// page must be seen wherever it falls. And the lines after a removal are
// widened while they move down into the room it left, which a piece with
// more LFs than that room uses up at every point.
TEST(BlockRemovalLimits, SparsePagesWithCrLfBreaks) {
  const fuzz::Choice crlf{RemoveKinds{}, LineBreakMode::CrLf};
  std::string lines;
  while (lines.size() < 400) lines += "some text\n";
  const std::string sparse = "<p>a</p>\n<script>s</script>\n" + lines + "<!--c-->\n" + lines;
  for (const std::string stray : {"\r", "\r\n"}) {
    SCOPED_TRACE(fuzz::show(stray));
    for (std::size_t at = 0; at <= sparse.size(); ++at) {
      std::string page = sparse;
      page.insert(at, stray);
      ASSERT_EQ(fuzz::disagreement(page, crlf), "") << "at " << at;
    }
  }
  std::string shortLines;
  for (int i = 0; i < 120; ++i) shortLines += i % 3 == 0 ? "\n" : "ab\n";
  for (std::size_t room = 0; room < 80; ++room) {
    const std::string page = "x\n<script>" + filler(room) + "</script>" + shortLines + "<!--" +
                             filler(room / 2) + "-->" + shortLines + "end";
    ASSERT_EQ(fuzz::disagreement(page, crlf), "") << "room " << room;
  }
}

}  // namespace
}  // namespace quillmere
