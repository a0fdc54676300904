#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

// Blocks removed from one page, or totals of a run.
struct BlockCounts {
  std::int64_t scripts = 0;  // script and noscript blocks
  std::int64_t iframes = 0;
  std::int64_t comments = 0;

  std::int64_t total() const { return scripts + iframes + comments; }
  BlockCounts& operator+=(const BlockCounts& other) {
    scripts += other.scripts;
    iframes += other.iframes;
    comments += other.comments;
    return *this;
  }
  bool operator==(const BlockCounts&) const = default;
};

// Which kinds of blocks go. The passes run in a fixed order, scripts, then
// comments, then inline frames, whichever of them are chosen.
struct RemoveKinds {
  bool scripts = true;   // script and noscript blocks, outside xmp blocks
  bool iframes = true;   // inline frames, everywhere
  bool comments = true;  // comments outside xmp, script and protected style blocks

  bool operator==(const RemoveKinds&) const = default;
};

// How a cleaned page ends its lines.
enum class LineBreakMode {
  CrLf,  // every line with CR LF, the last one too
  Keep,  // every line with the break it had in the page, a last line without one without
};

// Which style blocks keep the comments they hold from the comment pass.
enum class StyleProtection {
  // Every closed style block, wherever it stands, as script blocks do.
  AllBlocks,
  // Only the page's first style block, and only when it closes before the
  // first </head>: the earlier rule, for output equal to the earlier one.
  FirstInHead,
};

// What CleanPage does; the default removes every kind, keeps the comments of
// every style block and writes CR LF.
struct RemoveSettings {
  RemoveKinds kinds;
  LineBreakMode lineBreaks = LineBreakMode::CrLf;
  StyleProtection styles = StyleProtection::AllBlocks;

  RemoveSettings() = default;
  RemoveSettings(RemoveKinds chosen, LineBreakMode breaks = LineBreakMode::CrLf,
                 StyleProtection protect = StyleProtection::AllBlocks)
      : kinds{chosen}, lineBreaks{breaks}, styles{protect} {}
};

// Cleans the bytes of a page file into the bytes of the cleaned page. With CR
// LF breaks, these are the bytes of cleaning the page as the cleaner sees it
// (every line break, CR LF, lone CR or lone LF, made CR LF, and a last line
// without a break given one) and ending every line of the result with CR LF.
// Keeping the breaks gives those same bytes with each remaining break written
// as it was in the page, and without the break CR LF gives a last line that
// had none.
BlockCounts cleanPage(std::string& page, const RemoveSettings& settings);

// The same, by passes that move the text as they go instead of finding all
// markers first: CleanPage takes this way for a page dense in markers.
BlockCounts cleanPageMovingText(std::string& page, const RemoveSettings& settings);

}  // namespace quillmere
