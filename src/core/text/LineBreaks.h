#pragma once

#include <span>
#include <string>

#include "core/text/ByteRange.h"

namespace quillmere {

// Rewrites every line break of page (CR LF, a lone CR, a lone LF) as CR LF and
// ends a last line that has no break with one. An empty page stays empty.
void normalizeLineBreaksInPlace(std::string& page);

// Takes the cuts out of page (in increasing order, apart) and then does what
// NormalizeLineBreaksInPlace does, mostly in the same pass: the text is
// widened as it is moved down, while the cuts before leave room for it.
// Returns false, having done nothing, for a page with a CR (hasCr, known
// from the scan that found the cuts), without cuts, or where the machine
// lacks the vector path.
bool removeCutsAsCrLf(std::string& page, std::span<const ByteRange> cuts, bool hasCr);

// Stores every lone CR of page (a CR not followed by LF) as CR CR and tells
// whether there was one. Cleaning a page that keeps its own breaks brings
// breaks together that were apart (a lone CR before a lone LF would read as
// one CR LF); in the stored form every CR starts a break of two bytes, so
// each break stays one, with its own kind, wherever it ends up.
bool doubleLoneCarriageReturns(std::string& page);

// The bytes of the page again from a text of whole stored breaks: CR CR
// becomes one CR, CR LF and LF stay.
void undoubleLoneCarriageReturns(std::string& text);

// The same for a text whose breaks are all to become CR LF: CR CR becomes CR
// LF, so that NormalizeLineBreaksInPlace reads each break as one.
void pairLoneCarriageReturns(std::string& text);

}  // namespace quillmere
