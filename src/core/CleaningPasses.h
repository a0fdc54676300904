#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

// Blocks removed from one page, or totals of a run.
struct BlockCounts {
  std::int64_t scripts = 0;  // script and noscript blocks
  std::int64_t iframes = 0;
  std::int64_t comments = 0;

  std::int64_t Total() const { return scripts + iframes + comments; }
  BlockCounts& operator+=(const BlockCounts& other) {
    scripts += other.scripts;
    iframes += other.iframes;
    comments += other.comments;
    return *this;
  }
  bool operator==(const BlockCounts&) const = default;
};

// Which passes run. The engine's own numbering: 0 all, 1 scripts, 2 comments,
// 3 none; any other value behaves as 3. The inline-frame pass also runs when
// includeIFrames is set.
struct RemoveSettings {
  std::uint8_t removeMode = 0;
  bool includeIFrames = false;

  bool Scripts() const { return removeMode == 0 || removeMode == 1; }
  bool Comments() const { return removeMode == 0 || removeMode == 2; }
  bool IFrames() const { return includeIFrames || removeMode == 0; }
};

// What the user chooses to remove, in the order the window lists the choices.
enum class RemoveOption { Scripts, IFrames, Comments, All };

// The engine settings of a choice: scripts is mode 1, inline frames mode 3
// with the inline-frame pass included, comments mode 2, all three mode 0
// (which has the inline-frame pass already).
RemoveSettings SettingsForOption(RemoveOption option);

// Runs the passes the settings select on a page text whose line breaks are all
// CR LF, in place. Script pass, then comment pass, then inline-frame pass.
BlockCounts CleanText(std::string& text, const RemoveSettings& settings);

// The page text as the cleaner sees a file's bytes (every line break, CR LF,
// lone CR or lone LF, becomes CR LF, and a last line without a break gets
// one) followed by CleanText: the bytes a cleaned page file
// holds.
BlockCounts CleanPage(std::string& page, const RemoveSettings& settings);

}  // namespace quillmere
