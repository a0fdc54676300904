#pragma once

#include <cstddef>
#include <string>

#include "core/CleaningPasses.h"

namespace quillmere {

// Runs the passes of the chosen kinds on a page that keeps its own line
// breaks. The page is scanned once for every marker the passes look for; the
// passes then go from marker to marker and only note what goes, as cuts of
// the page, which is compacted once at the end. A break after a whole-line
// block is one break of the page (CR LF, LF or a lone CR), as CR LF would make
// it. With crlfAtJoins, a lone CR that a cut brings next to an LF is written
// as CR LF, so that it still reads as a break of its own when every break is
// made CR LF afterwards. Returns false, having done nothing, for a page so
// dense in markers that going from marker to marker costs more than moving
// the text.
bool CleanByIndex(std::string& page, const RemoveKinds& kinds, bool crlfAtJoins,
                  BlockCounts& counts);

}  // namespace quillmere
