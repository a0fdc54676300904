#include "core/text/IndexedPasses.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/text/LineBreaks.h"
#include "core/text/MarkerIndex.h"

namespace quillmere {

namespace {

// Bytes of the page that the passes take out.
using Cut = ByteRange;

// The passes read the page as it stands after the cuts made so far: the
// bytes outside them, in order. Every marker of that text either is one of
// the page's own, untouched (a cut begins with a '<' and ends after a '>' or
// a break, so it takes a marker whole or leaves it whole), or formed across
// a cut, where bytes on both sides of it meet: those are looked for at each
// new cut and kept with the page's own. A marker is still there when no cut
// holds its first byte.

struct Hit {
  std::size_t start = 0;
  std::size_t end = 0;  // after its last byte, which a formed marker has past a cut
  bool found = false;
};

bool isBreak(char c) {
  return c == '\r' || c == '\n';
}

// Bytes that some marker has before its last byte (kGoesOn), and after its
// first (kContinues), in either letter case.
struct ByteTable {
  bool has[256] = {};
  explicit ByteTable(bool notLast) {
    for (std::size_t k = 0; k < kMarkerCount; ++k) {
      const std::string_view text = markerText(static_cast<Marker>(k));
      for (std::size_t i = notLast ? 0 : 1; i < text.size() - (notLast ? 1 : 0); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        has[c] = true;
        if (c >= 'a' && c <= 'z') has[c - 32] = true;
      }
    }
  }
  bool operator[](unsigned char c) const { return has[c]; }
};
const ByteTable kGoesOn(true);
const ByteTable kContinues(false);

// Appends a cut, joined with the cuts it holds or touches.
void append(std::vector<Cut>& cuts, Cut cut) {
  while (!cuts.empty() && cuts.back().begin >= cut.begin) {
    cut.end = std::max(cut.end, cuts.back().end);
    cuts.pop_back();
  }
  if (!cuts.empty() && cuts.back().end >= cut.begin) {
    cuts.back().end = std::max(cuts.back().end, cut.end);
  } else {
    cuts.push_back(cut);
  }
}

// Cuts made before the step that runs now, read from the front as it goes.
struct Earlier {
  const std::vector<Cut>& list;
  std::size_t next = 0;

  // Moves every earlier cut that begins before pos to out.
  void moveBefore(std::size_t pos, std::vector<Cut>& out) {
    while (next < list.size() && list[next].begin < pos) append(out, list[next++]);
  }
  // Passes over the earlier cuts that begin before pos: a new cut holds them.
  void skipBefore(std::size_t pos) {
    while (next < list.size() && list[next].begin < pos) ++next;
  }
  // The first byte at or after pos outside earlier cuts (pos when none is there).
  std::size_t keptFrom(std::size_t pos) const {
    return next < list.size() && list[next].begin == pos ? list[next].end : pos;
  }
};

class Finder;

// The markers of one kind in the text as it stands, from a place on.
class Seeker {
 public:
  Seeker(const Finder& finder, Marker marker, const std::vector<Cut>& earlier, std::size_t from);

  // The first one that starts at or after from (from only grows).
  Hit next(std::size_t from);

 private:
  bool gone(std::size_t start, std::size_t& cut) const {
    while (cut < m_earlier.size() && m_earlier[cut].end <= start) ++cut;
    return cut < m_earlier.size() && m_earlier[cut].begin <= start;
  }

  const std::vector<std::size_t>& m_own;
  const std::vector<Cut>& m_formed;
  const std::vector<Cut>& m_earlier;
  std::size_t m_length;
  std::size_t m_i = 0, m_f = 0, m_ownCut = 0, m_formedCut = 0;
};

// What the passes keep between pages of one thread, so that a page does not
// pay for growing the same lists again.
struct Scratch {
  MarkerIndex index;
  std::vector<Cut> formed[kMarkerCount];
  std::vector<Cut> cuts, out, scriptCuts;

  void clear() {
    for (auto& list : formed) list.clear();
    cuts.clear();
    out.clear();
    scriptCuts.clear();
  }
  // Lets go of lists that a very dense page made large.
  void trim() {
    std::size_t bytes = cuts.capacity() + out.capacity() + scriptCuts.capacity();
    for (const auto& list : formed) bytes += list.capacity();
    bytes *= sizeof(Cut);
    for (const auto& list : index.starts) bytes += list.capacity() * sizeof(std::size_t);
    if (bytes > (std::size_t{64} << 20)) *this = Scratch();
  }
};

class Finder {
 public:
  Finder(const std::string& page, MarkerSet wanted, Scratch& scratch)
      : m_text{page.data()},
        m_size{page.size()},
        m_wanted{wanted},
        m_index{scratch.index},
        m_formed{scratch.formed},
        m_cuts{scratch.cuts},
        m_out{scratch.out},
        m_scriptCuts{scratch.scriptCuts} {
    scratch.clear();
  }

  // Past one marker in 256 bytes, the passes that move the text as they go
  // are faster: they pay for each full scan, the index for each marker.
  bool index() { return indexMarkers(m_text, m_size, m_wanted, 256, m_index); }
  bool hasCr() const {
    return m_index.hasCr ? *m_index.hasCr : std::memchr(m_text, '\r', m_size) != nullptr;
  }

  const std::vector<std::size_t>& own(Marker m) const { return m_index.of(m); }
  const std::vector<Cut>& formed(Marker m) const { return m_formed[static_cast<std::size_t>(m)]; }

  void scriptPass(std::int64_t& count) {
    Seeker xmpOpen(*this, Marker::XmpOpen, m_cuts, 0);
    Seeker xmpClose(*this, Marker::XmpClose, m_cuts, 0);
    Earlier earlier{m_cuts};
    std::vector<Cut>& scriptCuts = m_scriptCuts;
    auto scripts = [&](std::size_t from, std::size_t end) {
      // The script blocks of the piece go first; the noscript blocks are
      // then looked for in what is left of it.
      scriptCuts.clear();
      step(Marker::ScriptOpen, Marker::ScriptClose, from, end, earlier, scriptCuts, count);
      Earlier afterScripts{scriptCuts};
      step(Marker::NoscriptOpen, Marker::NoscriptClose, from, end, afterScripts, m_out, count);
    };
    for (std::size_t r = 0;;) {
      const Hit open = xmpOpen.next(r);
      const Hit close = open.found ? xmpClose.next(open.end) : Hit{};
      if (!close.found) {
        scripts(r, m_size);
        break;
      }
      scripts(r, open.start);
      earlier.moveBefore(close.end, m_out);
      r = close.end;
    }
    endPass();
  }

  void commentPass(std::int64_t& count, StyleProtection styles) {
    Seeker headClose(*this, Marker::HeadClose, m_cuts, 0);
    Seeker styleOpen(*this, Marker::StyleOpen, m_cuts, 0);
    Seeker styleClose(*this, Marker::StyleClose, m_cuts, 0);
    Seeker xmpOpen(*this, Marker::XmpOpen, m_cuts, 0);
    Seeker xmpClose(*this, Marker::XmpClose, m_cuts, 0);
    Seeker scriptOpen(*this, Marker::ScriptOpen, m_cuts, 0);
    Seeker scriptClose(*this, Marker::ScriptClose, m_cuts, 0);
    Earlier earlier{m_cuts};

    auto comments = [&](std::size_t from, std::size_t end) {
      step(Marker::CommentOpen, Marker::CommentClose, from, end, earlier, m_out, count);
    };
    // Protected script blocks, and with every style block protected style
    // blocks too, cut the piece further: of the two, the block that opens
    // first is kept.
    const bool allStyles = styles == StyleProtection::AllBlocks;
    auto outsideScripts = [&](std::size_t r, std::size_t end) {
      for (;;) {
        const Hit open = scriptOpen.next(r);
        Hit close = open.found && open.start < end ? scriptClose.next(open.end) : Hit{};
        Hit keptOpen = open;
        if (allStyles) {
          const Hit sOpen = styleOpen.next(r);
          const Hit sClose = sOpen.found && sOpen.start < end ? styleClose.next(sOpen.end) : Hit{};
          const bool script = close.found && close.start < end;
          if (sClose.found && sClose.start < end && (!script || sOpen.start < open.start)) {
            keptOpen = sOpen;
            close = sClose;
          }
        }
        if (!close.found || close.start >= end) {
          comments(r, end);
          return;
        }
        comments(r, keptOpen.start);
        earlier.moveBefore(close.end, m_out);
        r = close.end;
      }
    };
    auto outsideXmp = [&](std::size_t r) {
      for (;;) {
        const Hit open = xmpOpen.next(r);
        const Hit close = open.found ? xmpClose.next(open.end) : Hit{};
        if (!close.found) {
          outsideScripts(r, m_size);
          return;
        }
        outsideScripts(r, open.start);
        earlier.moveBefore(close.end, m_out);
        r = close.end;
      }
    };

    if (allStyles) {
      outsideXmp(0);
      endPass();
      return;
    }
    // Only the page's first style block counts, and only when it closes
    // before the first </head>.
    const Hit headEnd = headClose.next(0);
    const Hit open = styleOpen.next(0);
    const Hit close = open.found ? styleClose.next(open.end) : Hit{};
    if (close.found && headEnd.found && close.start < headEnd.start) {
      outsideScripts(0, open.start);
      earlier.moveBefore(close.end, m_out);
      outsideXmp(close.end);
    } else {
      outsideXmp(0);
    }
    endPass();
  }

  void iFramePass(std::int64_t& count) {
    Earlier earlier{m_cuts};
    step(Marker::IFrameOpen, Marker::IFrameClose, 0, m_size, earlier, m_out, count);
    endPass();
  }

  const std::vector<Cut>& cuts() const { return m_cuts; }

 private:
  // Every block of the piece [from, end) from an opening to the first closing
  // marker after it, as RemoveTagBlocks removes them: the cuts before the
  // step and the step's own go to out, in order.
  void step(Marker openMarker, Marker closeMarker, std::size_t from, std::size_t end,
            Earlier& earlier, std::vector<Cut>& out, std::int64_t& count) {
    sortFormed(openMarker);
    sortFormed(closeMarker);
    Seeker opens(*this, openMarker, earlier.list, from);
    Seeker closes(*this, closeMarker, earlier.list, from);
    std::size_t r = from;
    Hit formedOpen;
    for (;;) {
      const Hit open = formedOpen.found ? formedOpen : opens.next(r);
      if (!open.found || open.start >= end) break;
      const Hit close = closes.next(open.end);
      if (!close.found || close.start >= end) break;

      earlier.moveBefore(open.start, out);
      // An opening marker formed across the last cut begins before it: the
      // new cut takes that one in.
      while (!out.empty() && out.back().begin >= open.start) out.pop_back();
      const std::size_t before =
          !out.empty() && out.back().end == open.start ? out.back().begin : open.start;
      const bool startsLine = before <= from || isBreak(m_text[before - 1]);
      earlier.skipBefore(close.end);  // cuts inside the block
      std::size_t cutEnd = close.end;
      if (startsLine) {
        const std::size_t at = earlier.keptFrom(close.end);
        if (at < end && isBreak(m_text[at])) {
          cutEnd = at + (m_text[at] == '\r' && at + 1 < m_size && m_text[at + 1] == '\n' ? 2 : 1);
          earlier.skipBefore(cutEnd);
        }
      }
      append(out, {open.start, cutEnd});
      ++count;
      r = cutEnd;
      formedOpen = markersFormedAt(out, earlier, from, openMarker);
    }
    earlier.moveBefore(end, out);
  }

  // Looks for markers across the last cut of out: up to a marker's length of
  // the text on either side, past other cuts as well, back to the start of
  // the piece (no marker reaches into it from the protected block before,
  // which ends in '>'). Keeps every one found; returns the first that is of
  // kind open.
  Hit markersFormedAt(const std::vector<Cut>& out, const Earlier& earlier, std::size_t from,
                      Marker open) {
    // Most cuts end where no marker can go on: after a '>' or a break, or
    // before a '<', which only ever starts one.
    const Cut& cut = out.back();
    const std::size_t after = earlier.keptFrom(cut.end);
    if (cut.begin <= from || after >= m_size ||
        !kGoesOn[static_cast<unsigned char>(m_text[cut.begin - 1])] ||
        !kContinues[static_cast<unsigned char>(m_text[after])]) {
      return {};
    }
    char bytes[2 * kLongestMarker];
    std::size_t where[2 * kLongestMarker];
    std::size_t before = 0;
    {
      // Backwards from the cut; out holds every cut before it.
      std::size_t k = out.size() - 1;
      std::size_t pos = out[k].begin;
      char reversed[kLongestMarker];
      std::size_t at[kLongestMarker];
      while (pos > from && before < kLongestMarker - 1) {
        if (k > 0 && out[k - 1].end == pos) pos = out[--k].begin;
        if (pos <= from) break;
        --pos;
        reversed[before] = m_text[pos];
        at[before++] = pos;
      }
      for (std::size_t i = 0; i < before; ++i) {
        bytes[i] = reversed[before - 1 - i];
        where[i] = at[before - 1 - i];
      }
    }
    std::size_t size = before;
    {
      // Forwards; the earlier cuts not yet passed lie ahead.
      std::size_t next = earlier.next;
      std::size_t pos = out.back().end;
      while (pos < m_size && size < before + kLongestMarker - 1) {
        if (next < earlier.list.size() && earlier.list[next].begin == pos) {
          pos = earlier.list[next++].end;
          continue;
        }
        bytes[size] = m_text[pos];
        where[size++] = pos++;
      }
    }
    Hit first;
    for (std::size_t i = 0; i < before; ++i) {
      Marker marker;
      if (!markerAt(bytes, i, size, m_wanted, marker)) continue;
      const std::size_t last = i + markerText(marker).size() - 1;
      if (last < before) continue;  // wholly before the cut: no new marker
      const Cut formed{where[i], where[last] + 1};
      m_formed[static_cast<std::size_t>(marker)].push_back(formed);
      m_sorted[static_cast<std::size_t>(marker)] = false;
      if (marker == open && !first.found) first = {formed.begin, formed.end, true};
    }
    return first;
  }

  void sortFormed(Marker m) {
    const auto k = static_cast<std::size_t>(m);
    if (m_sorted[k]) return;
    std::sort(m_formed[k].begin(), m_formed[k].end(),
              [](const Cut& a, const Cut& b) { return a.begin < b.begin; });
    m_sorted[k] = true;
  }

  void endPass() {
    m_cuts.swap(m_out);
    m_out.clear();
    for (std::size_t k = 0; k < kMarkerCount; ++k) sortFormed(static_cast<Marker>(k));
  }

  const char* m_text;
  std::size_t m_size;
  MarkerSet m_wanted;
  MarkerIndex& m_index;
  std::vector<Cut> (&m_formed)[kMarkerCount];
  bool m_sorted[kMarkerCount] = {true, true, true, true, true, true, true,
                                 true, true, true, true, true, true};
  std::vector<Cut>& m_cuts;  // as the last pass left them
  std::vector<Cut>& m_out;   // the pass under way
  std::vector<Cut>& m_scriptCuts;
};

Seeker::Seeker(const Finder& finder, Marker marker, const std::vector<Cut>& earlier,
               std::size_t from)
    : m_own{finder.own(marker)},
      m_formed{finder.formed(marker)},
      m_earlier{earlier},
      m_length{markerText(marker).size()} {
  m_i =
      static_cast<std::size_t>(std::lower_bound(m_own.begin(), m_own.end(), from) - m_own.begin());
  m_ownCut = static_cast<std::size_t>(
      std::lower_bound(m_earlier.begin(), m_earlier.end(), from,
                       [](const Cut& c, std::size_t v) { return c.end <= v; }) -
      m_earlier.begin());
  m_formedCut = m_ownCut;
  m_f = static_cast<std::size_t>(
      std::lower_bound(m_formed.begin(), m_formed.end(), from,
                       [](const Cut& c, std::size_t v) { return c.begin < v; }) -
      m_formed.begin());
}

Hit Seeker::next(std::size_t from) {
  while (m_i < m_own.size() && (m_own[m_i] < from || gone(m_own[m_i], m_ownCut))) ++m_i;
  while (m_f < m_formed.size() &&
         (m_formed[m_f].begin < from || gone(m_formed[m_f].begin, m_formedCut))) {
    ++m_f;
  }
  const bool own = m_i < m_own.size();
  const bool formed = m_f < m_formed.size();
  if (own && (!formed || m_own[m_i] < m_formed[m_f].begin))
    return {m_own[m_i], m_own[m_i] + m_length, true};
  if (formed) return {m_formed[m_f].begin, m_formed[m_f].end, true};
  return {};
}

// Takes the cuts out of page. With crlfAtJoins, a lone CR that a cut brings
// next to an LF is written as CR LF, so that it still reads as a break of its
// own when every break is made CR LF afterwards.
void removeCuts(std::string& page, const std::vector<Cut>& cuts, bool crlfAtJoins) {
  char* base = page.data();
  std::size_t w = 0, r = 0;
  for (const Cut& cut : cuts) {
    const std::size_t n = cut.begin - r;
    if (w != r) std::memmove(base + w, base + r, n);
    w += n;
    // The cut has room for the one byte more.
    if (crlfAtJoins && n > 0 && base[w - 1] == '\r') base[w++] = '\n';
    r = cut.end;
  }
  const std::size_t n = page.size() - r;
  if (w != r) std::memmove(base + w, base + r, n);
  page.resize(w + n);
}

}  // namespace

IndexedCleaning cleanByIndex(std::string& page, const RemoveSettings& settings,
                             BlockCounts& counts) {
  const RemoveKinds& kinds = settings.kinds;
  const LineBreakMode breaks = settings.lineBreaks;
  MarkerSet wanted = 0;
  const MarkerSet xmp = bit(Marker::XmpOpen) | bit(Marker::XmpClose);
  const MarkerSet script = bit(Marker::ScriptOpen) | bit(Marker::ScriptClose);
  if (kinds.scripts)
    wanted |= xmp | script | bit(Marker::NoscriptOpen) | bit(Marker::NoscriptClose);
  if (kinds.comments) {
    wanted |= xmp | script | bit(Marker::StyleOpen) | bit(Marker::StyleClose) |
              bit(Marker::HeadClose) | bit(Marker::CommentOpen) | bit(Marker::CommentClose);
  }
  if (kinds.iframes) wanted |= bit(Marker::IFrameOpen) | bit(Marker::IFrameClose);
  thread_local Scratch scratch;
  Finder finder(page, wanted, scratch);
  IndexedCleaning done = IndexedCleaning::TooDense;
  if (finder.index()) {
    if (kinds.scripts) finder.scriptPass(counts.scripts);
    if (kinds.comments) finder.commentPass(counts.comments, settings.styles);
    if (kinds.iframes) finder.iFramePass(counts.iframes);
    if (breaks == LineBreakMode::CrLf && removeCutsAsCrLf(page, finder.cuts(), finder.hasCr())) {
      done = IndexedCleaning::CleanedWithCrLf;
    } else {
      removeCuts(page, finder.cuts(), breaks == LineBreakMode::CrLf);
      done = IndexedCleaning::Cleaned;
    }
  }
  scratch.trim();
  return done;
}

}  // namespace quillmere
