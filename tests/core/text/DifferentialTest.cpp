// The engine against the literal reference on many generated pages built from
// marker fragments, so joins, mixed case, every line-break combination, NUL
// and high bytes come up often.

#include <gtest/gtest.h>

#include <random>

#include "Choices.h"

namespace quillmere {
namespace {

const std::vector<std::string> kFragments = {"<script",
                                             "</script>",
                                             "<SCRIPT",
                                             "</SCRIPT>",
                                             "<scr",
                                             "ipt>",
                                             "</scr",
                                             "<noscript",
                                             "</noscript>",
                                             "<NoScript",
                                             "<no",
                                             "<xmp",
                                             "</xmp>",
                                             "<XMP>",
                                             "</x",
                                             "mp>",
                                             "<style",
                                             "</style>",
                                             "<STYLE>",
                                             "</head>",
                                             "</HEAD>",
                                             "</he",
                                             "ad>",
                                             "<!--",
                                             "-->",
                                             "<!-",
                                             "->",
                                             "-",
                                             "<iframe ",
                                             "</iframe>",
                                             "<IFRAME ",
                                             "<iframe",
                                             "</if",
                                             "rame>",
                                             "\r",
                                             "\n",
                                             "\r\n",
                                             "\n\r",
                                             "\r\r",
                                             " ",
                                             "a",
                                             "B",
                                             std::string(1, '\0'),
                                             "\xE4",
                                             "\xC4",
                                             "<",
                                             ">",
                                             "/",
                                             "x"};

std::string randomPage(std::mt19937& rng, std::size_t maxFragments) {
  std::uniform_int_distribution<std::size_t> count(0, maxFragments);
  std::uniform_int_distribution<std::size_t> pick(0, kFragments.size() - 1);
  std::string page;
  for (std::size_t n = count(rng); n > 0; --n) page += kFragments[pick(rng)];
  return page;
}

const std::vector<fuzz::Choice> kChoices = fuzz::everyChoice();

// The first choice on which the engine and the reference part on input;
// empty when they agree on every one.
std::string firstDisagreement(const std::string& input) {
  for (const fuzz::Choice& choice : kChoices) {
    std::string difference = fuzz::disagreement(input, choice);
    if (!difference.empty()) return difference;
  }
  return {};
}

TEST(Differential, CleanPageMatchesLiteralReference) {
  std::mt19937 rng(20261222);
  for (int i = 0; i < 20000; ++i) {
    const std::string input = randomPage(rng, i < 10000 ? 12 : 60);
    ASSERT_EQ(firstDisagreement(input), "") << "input " << fuzz::show(input);
  }
}

// Long pages: plain runs between the fragments, so the vector paths (long
// runs without a marker or break, many lone breaks widened at once) and
// passes over pages with many blocks are taken too.
TEST(Differential, LongPagesMatchLiteralReference) {
  std::mt19937 rng(1222);
  std::uniform_int_distribution<std::size_t> run(0, 90);
  std::uniform_int_distribution<int> breaks(0, 3);
  const std::string plain = "lorem ipsum <p>dolor</p> <a href=x>sit</a> amet, consectetur ";
  for (int i = 0; i < 400; ++i) {
    std::string input;
    const int style = breaks(rng);  // which breaks the plain runs end with
    for (int f = 0; f < 400; ++f) {
      input += kFragments[rng() % kFragments.size()];
      const std::size_t n = run(rng);
      for (std::size_t k = 0; k < n; ++k) input += plain[(f + k) % plain.size()];
      if (n % 3 == 0) input += style == 0 ? "\n" : style == 1 ? "\r\n" : style == 2 ? "\r" : "\n\r";
    }
    ASSERT_EQ(firstDisagreement(input), "") << "input " << fuzz::show(input);
  }
}

// Markers that only form when a block between their halves is removed: an
// xmp block or a script block made by the script or noscript removal must
// still protect the comments in it, and a close formed so must still end one.
std::string joinedMarkerPage(std::mt19937& rng) {
  const std::string formed[] = {"<xmp",      "</xmp>",    "<script",     "</script>", "<XMP",
                                "</SCRIPT>", "<noscript", "</noscript>", "<!--",      "-->"};
  const std::string removed[] = {"<script>s</script>", "<noscript>n</noscript>",
                                 "<SCRIPT a>\n</script>", "<noSCRIPT></NOSCRIPT>", "<!--c-->"};
  const std::string filler[] = {
      "<!-- c -->",      " text ",   "\n",       "\r\n", "<p>",     "</xmp>",
      "</script>",       "<xmp>",    "<script>", "-->",  "</head>", "<style>",
      "</style></head>", "</style>", "\r",       "\n\r"};
  std::string page;
  for (int f = static_cast<int>(rng() % 12); f >= 0; --f) {
    if (rng() % 3 == 0) {
      page += filler[rng() % std::size(filler)];
      continue;
    }
    const std::string& marker = formed[rng() % std::size(formed)];
    const std::size_t cut = 1 + rng() % (marker.size() - 1);
    std::string between = removed[rng() % std::size(removed)];
    if (rng() % 4 == 0) {
      // A block whose own marker forms only once an inner block is removed.
      const std::size_t inner = 1 + rng() % (between.size() - 1);
      between =
          between.substr(0, inner) + removed[rng() % std::size(removed)] + between.substr(inner);
    }
    page += marker.substr(0, cut) + between + marker.substr(cut);
  }
  return page;
}

TEST(Differential, MarkersFormedAcrossJoinsMatchLiteralReference) {
  std::mt19937 rng(5);
  for (int i = 0; i < 30000; ++i) {
    const std::string input = joinedMarkerPage(rng);
    ASSERT_EQ(firstDisagreement(input), "") << "input " << fuzz::show(input);
  }
}

// Pages of lines, many of them whole blocks, each line ending in a break of
// its own kind: blocks go with the break after them, breaks of every kind
// end up side by side (a lone CR before an LF), and the last line may have
// no break or lose it to a block that starts its piece.
std::string linesPage(std::mt19937& rng) {
  const std::string lines[] = {"<script>s</script>",
                               "<!--c-->",
                               "<iframe f></iframe>",
                               "<noscript>n</noscript>",
                               "<xmp>x</xmp><script>s</script>",
                               "<xmp>x</xmp><!--c-->",
                               "<style><!--s--></style>",
                               "</head>",
                               " <!--c-->",
                               "<!--c--> ",
                               "<script>",
                               "</script>",
                               "<!--",
                               "-->",
                               "text",
                               ""};
  const std::string breaks[] = {"\n", "\r\n", "\r"};
  std::string page;
  for (int n = static_cast<int>(rng() % 10); n >= 0; --n) {
    page += lines[rng() % std::size(lines)];
    if (n > 0 || rng() % 3 != 0) page += breaks[rng() % std::size(breaks)];
  }
  return page;
}

TEST(Differential, LinesWithEveryBreakMatchLiteralReference) {
  std::mt19937 rng(12);
  for (int i = 0; i < 20000; ++i) {
    const std::string input = linesPage(rng);
    ASSERT_EQ(firstDisagreement(input), "") << "input " << fuzz::show(input);
  }
}

TEST(Differential, RemoveTagBlocksMatchesLiteralReference) {
  std::mt19937 rng(7);
  const std::pair<std::string, std::string> markers[] = {
      {"<script", "</script>"}, {"<!--", "-->"}, {"<iframe ", "</iframe>"},
      {"<xmp", "</xmp>"},       {"<", ">"},      {"--", "--"}};
  for (int i = 0; i < 20000; ++i) {
    const std::string input = randomPage(rng, 40);
    for (const auto& [open, close] : markers) {
      std::string text = input;
      std::string literal = input;
      const auto got = removeTagBlocks(open, close, text);
      const auto want = reference::removeTagBlocks(open, close, literal);
      ASSERT_EQ(fuzz::show(text), fuzz::show(literal))
          << "input " << fuzz::show(input) << " marker " << open;
      ASSERT_EQ(got, want) << "input " << fuzz::show(input) << " marker " << open;
    }
  }
}

}  // namespace
}  // namespace quillmere
