#pragma once

#include <string>

#include "core/text/CleaningPasses.h"

namespace quillmere {

// Runs the passes of the chosen kinds on a page that keeps its own line
// breaks. The page is scanned once for every marker the passes look for; the
// passes then go from marker to marker and only note what goes, as cuts of
// the page, which is compacted once at the end. A break after a whole-line
// block is one break of the page (CR LF, LF or a lone CR), as CR LF would make
// it. With CR LF breaks, a lone CR that a cut brings next to an LF is written
// as CR LF, so that it still reads as a break of its own when every break is
// made CR LF afterwards; a page without CR gets its CR LF breaks at once.
// Tells what it did: nothing for a page so dense in markers that going from
// marker to marker costs more than moving the text.
enum class IndexedCleaning {
  TooDense,         // nothing done
  Cleaned,          // the blocks are gone; the page keeps its own breaks
  CleanedWithCrLf,  // and every line of it ends with CR LF, the last one too
};
IndexedCleaning cleanByIndex(std::string& page, const RemoveSettings& settings,
                             BlockCounts& counts);

}  // namespace quillmere
