#pragma once

#include <string>

#include "support/TempTree.h"

namespace quillmere::test {

// One block of each kind, each on a line of its own, LF line breaks.
inline const std::string kMixedPage =
    "<p>keep</p>\n<script>s()</script>\n<!-- c -->\n<iframe src=x></iframe>\n<p>end</p>\n";

// A page that loses one script; its name is in the text, so a page that lands
// in the wrong place shows.
inline std::string scriptPage(const std::string& name) {
  return "<p>" + name + "</p>\n<script>x()</script>\n";
}
// Cleaned pages keep their own line breaks unless --line-breaks crlf.
inline std::string cleanedScriptPage(const std::string& name) {
  return "<p>" + name + "</p>\n";
}

inline const std::string kPlainPage = "plain\n";
inline const std::string kCleanedPlainPage = kPlainPage;

// The tree the run tests share, under "site":
//   a.htm, link.htm (a link to a.htm), plain.htm, notes.txt, fifo.htm (a FIFO),
//   x.htm/d.htm (a folder named like a page), sub/b.html, sub/deep/c.HTM.
void makeSite(const TempTree& tree);

// "Script removed: n; IFrame removed: 0; Comment removed: 0" and a line break.
inline std::string scriptsSummary(int scripts) {
  return "Script removed: " + std::to_string(scripts) + "; IFrame removed: 0; Comment removed: 0\n";
}

// "1 passed over; " for entries left alone (MakeSite's fifo.htm), or nothing.
inline std::string passedOver(int entries) {
  return entries > 0 ? std::to_string(entries) + " passed over; " : std::string();
}

// The summary of a batch run whose pages lose only scripts: "3 pages: 2
// cleaned, 1 unchanged, 0 failed; Script removed: 2; ..." and a line break.
inline std::string pagesSummary(int cleaned, int unchanged, int failed, int scripts,
                                int passed = 0) {
  const int pages = cleaned + unchanged + failed;
  return std::to_string(pages) + (pages == 1 ? " page: " : " pages: ") + std::to_string(cleaned) +
         " cleaned, " + std::to_string(unchanged) + " unchanged, " + std::to_string(failed) +
         " failed; " + passedOver(passed) + scriptsSummary(scripts);
}

// The same for a dry run: "... 2 would be cleaned ...; would remove 2
// scripts, 0 inline frames, 0 comments".
inline std::string dryRunSummary(int cleaned, int unchanged, int failed, int scripts,
                                 int passed = 0) {
  const int pages = cleaned + unchanged + failed;
  return std::to_string(pages) + (pages == 1 ? " page: " : " pages: ") + std::to_string(cleaned) +
         " would be cleaned, " + std::to_string(unchanged) + " unchanged, " +
         std::to_string(failed) + " failed; " + passedOver(passed) + "would remove " +
         std::to_string(scripts) + (scripts == 1 ? " script" : " scripts") +
         ", 0 inline frames, 0 comments\n";
}

}  // namespace quillmere::test
