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

bool IsBreak(char c) {
  return c == '\r' || c == '\n';
}

// Bytes that some marker has before its last byte (kGoesOn), and after its
// first (kContinues), in either letter case.
struct ByteTable {
  bool has[256] = {};
  explicit ByteTable(bool notLast) {
    for (std::size_t k = 0; k < kMarkerCount; ++k) {
      const std::string_view text = MarkerText(static_cast<Marker>(k));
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
void Append(std::vector<Cut>& cuts, Cut cut) {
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
  void MoveBefore(std::size_t pos, std::vector<Cut>& out) {
    while (next < list.size() && list[next].begin < pos) Append(out, list[next++]);
  }
  // Passes over the earlier cuts that begin before pos: a new cut holds them.
  void SkipBefore(std::size_t pos) {
    while (next < list.size() && list[next].begin < pos) ++next;
  }
  // The first byte at or after pos outside earlier cuts (pos when none is there).
  std::size_t KeptFrom(std::size_t pos) const {
    return next < list.size() && list[next].begin == pos ? list[next].end : pos;
  }
};

class Finder;

// The markers of one kind in the text as it stands, from a place on.
class Seeker {
 public:
  Seeker(const Finder& finder, Marker marker, const std::vector<Cut>& earlier, std::size_t from);

  // The first one that starts at or after from (from only grows).
  Hit Next(std::size_t from);

 private:
  bool Gone(std::size_t start, std::size_t& cut) const {
    while (cut < earlier_.size() && earlier_[cut].end <= start) ++cut;
    return cut < earlier_.size() && earlier_[cut].begin <= start;
  }

  const std::vector<std::size_t>& own_;
  const std::vector<Cut>& formed_;
  const std::vector<Cut>& earlier_;
  std::size_t length_;
  std::size_t i_ = 0, f_ = 0, ownCut_ = 0, formedCut_ = 0;
};

// What the passes keep between pages of one thread, so that a page does not
// pay for growing the same lists again.
struct Scratch {
  MarkerIndex index;
  std::vector<Cut> formed[kMarkerCount];
  std::vector<Cut> cuts, out, scriptCuts;

  void Clear() {
    for (auto& list : formed) list.clear();
    cuts.clear();
    out.clear();
    scriptCuts.clear();
  }
  // Lets go of lists that a very dense page made large.
  void Trim() {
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
      : text_{page.data()},
        size_{page.size()},
        wanted_{wanted},
        index_{scratch.index},
        formed_{scratch.formed},
        cuts_{scratch.cuts},
        out_{scratch.out},
        scriptCuts_{scratch.scriptCuts} {
    scratch.Clear();
  }

  // Past one marker in 256 bytes, the passes that move the text as they go
  // are faster: they pay for each full scan, the index for each marker.
  bool Index() { return IndexMarkers(text_, size_, wanted_, 256, index_); }
  bool HasCr() const {
    return index_.hasCr ? *index_.hasCr : std::memchr(text_, '\r', size_) != nullptr;
  }

  const std::vector<std::size_t>& Own(Marker m) const { return index_.of(m); }
  const std::vector<Cut>& Formed(Marker m) const { return formed_[static_cast<std::size_t>(m)]; }

  void ScriptPass(std::int64_t& count) {
    Seeker xmpOpen(*this, Marker::XmpOpen, cuts_, 0);
    Seeker xmpClose(*this, Marker::XmpClose, cuts_, 0);
    Earlier earlier{cuts_};
    std::vector<Cut>& scriptCuts = scriptCuts_;
    auto scripts = [&](std::size_t from, std::size_t end) {
      // The script blocks of the piece go first; the noscript blocks are
      // then looked for in what is left of it.
      scriptCuts.clear();
      Step(Marker::ScriptOpen, Marker::ScriptClose, from, end, earlier, scriptCuts, count);
      Earlier afterScripts{scriptCuts};
      Step(Marker::NoscriptOpen, Marker::NoscriptClose, from, end, afterScripts, out_, count);
    };
    for (std::size_t r = 0;;) {
      const Hit open = xmpOpen.Next(r);
      const Hit close = open.found ? xmpClose.Next(open.end) : Hit{};
      if (!close.found) {
        scripts(r, size_);
        break;
      }
      scripts(r, open.start);
      earlier.MoveBefore(close.end, out_);
      r = close.end;
    }
    EndPass();
  }

  void CommentPass(std::int64_t& count, StyleProtection styles) {
    Seeker headClose(*this, Marker::HeadClose, cuts_, 0);
    Seeker styleOpen(*this, Marker::StyleOpen, cuts_, 0);
    Seeker styleClose(*this, Marker::StyleClose, cuts_, 0);
    Seeker xmpOpen(*this, Marker::XmpOpen, cuts_, 0);
    Seeker xmpClose(*this, Marker::XmpClose, cuts_, 0);
    Seeker scriptOpen(*this, Marker::ScriptOpen, cuts_, 0);
    Seeker scriptClose(*this, Marker::ScriptClose, cuts_, 0);
    Earlier earlier{cuts_};

    auto comments = [&](std::size_t from, std::size_t end) {
      Step(Marker::CommentOpen, Marker::CommentClose, from, end, earlier, out_, count);
    };
    // Protected script blocks, and with every style block protected style
    // blocks too, cut the piece further: of the two, the block that opens
    // first is kept.
    const bool allStyles = styles == StyleProtection::AllBlocks;
    auto outsideScripts = [&](std::size_t r, std::size_t end) {
      for (;;) {
        const Hit open = scriptOpen.Next(r);
        Hit close = open.found && open.start < end ? scriptClose.Next(open.end) : Hit{};
        Hit keptOpen = open;
        if (allStyles) {
          const Hit sOpen = styleOpen.Next(r);
          const Hit sClose = sOpen.found && sOpen.start < end ? styleClose.Next(sOpen.end) : Hit{};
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
        earlier.MoveBefore(close.end, out_);
        r = close.end;
      }
    };
    auto outsideXmp = [&](std::size_t r) {
      for (;;) {
        const Hit open = xmpOpen.Next(r);
        const Hit close = open.found ? xmpClose.Next(open.end) : Hit{};
        if (!close.found) {
          outsideScripts(r, size_);
          return;
        }
        outsideScripts(r, open.start);
        earlier.MoveBefore(close.end, out_);
        r = close.end;
      }
    };

    if (allStyles) {
      outsideXmp(0);
      EndPass();
      return;
    }
    // Only the page's first style block counts, and only when it closes
    // before the first </head>.
    const Hit headEnd = headClose.Next(0);
    const Hit open = styleOpen.Next(0);
    const Hit close = open.found ? styleClose.Next(open.end) : Hit{};
    if (close.found && headEnd.found && close.start < headEnd.start) {
      outsideScripts(0, open.start);
      earlier.MoveBefore(close.end, out_);
      outsideXmp(close.end);
    } else {
      outsideXmp(0);
    }
    EndPass();
  }

  void IFramePass(std::int64_t& count) {
    Earlier earlier{cuts_};
    Step(Marker::IFrameOpen, Marker::IFrameClose, 0, size_, earlier, out_, count);
    EndPass();
  }

  const std::vector<Cut>& cuts() const { return cuts_; }

 private:
  // Every block of the piece [from, end) from an opening to the first closing
  // marker after it, as RemoveTagBlocks removes them: the cuts before the
  // step and the step's own go to out, in order.
  void Step(Marker openMarker, Marker closeMarker, std::size_t from, std::size_t end,
            Earlier& earlier, std::vector<Cut>& out, std::int64_t& count) {
    SortFormed(openMarker);
    SortFormed(closeMarker);
    Seeker opens(*this, openMarker, earlier.list, from);
    Seeker closes(*this, closeMarker, earlier.list, from);
    std::size_t r = from;
    Hit formedOpen;
    for (;;) {
      const Hit open = formedOpen.found ? formedOpen : opens.Next(r);
      if (!open.found || open.start >= end) break;
      const Hit close = closes.Next(open.end);
      if (!close.found || close.start >= end) break;

      earlier.MoveBefore(open.start, out);
      // An opening marker formed across the last cut begins before it: the
      // new cut takes that one in.
      while (!out.empty() && out.back().begin >= open.start) out.pop_back();
      const std::size_t before =
          !out.empty() && out.back().end == open.start ? out.back().begin : open.start;
      const bool startsLine = before <= from || IsBreak(text_[before - 1]);
      earlier.SkipBefore(close.end);  // cuts inside the block
      std::size_t cutEnd = close.end;
      if (startsLine) {
        const std::size_t at = earlier.KeptFrom(close.end);
        if (at < end && IsBreak(text_[at])) {
          cutEnd = at + (text_[at] == '\r' && at + 1 < size_ && text_[at + 1] == '\n' ? 2 : 1);
          earlier.SkipBefore(cutEnd);
        }
      }
      Append(out, {open.start, cutEnd});
      ++count;
      r = cutEnd;
      formedOpen = MarkersFormedAt(out, earlier, from, openMarker);
    }
    earlier.MoveBefore(end, out);
  }

  // Looks for markers across the last cut of out: up to a marker's length of
  // the text on either side, past other cuts as well, back to the start of
  // the piece (no marker reaches into it from the protected block before,
  // which ends in '>'). Keeps every one found; returns the first that is of
  // kind open.
  Hit MarkersFormedAt(const std::vector<Cut>& out, const Earlier& earlier, std::size_t from,
                      Marker open) {
    // Most cuts end where no marker can go on: after a '>' or a break, or
    // before a '<', which only ever starts one.
    const Cut& cut = out.back();
    const std::size_t after = earlier.KeptFrom(cut.end);
    if (cut.begin <= from || after >= size_ ||
        !kGoesOn[static_cast<unsigned char>(text_[cut.begin - 1])] ||
        !kContinues[static_cast<unsigned char>(text_[after])]) {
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
        reversed[before] = text_[pos];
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
      while (pos < size_ && size < before + kLongestMarker - 1) {
        if (next < earlier.list.size() && earlier.list[next].begin == pos) {
          pos = earlier.list[next++].end;
          continue;
        }
        bytes[size] = text_[pos];
        where[size++] = pos++;
      }
    }
    Hit first;
    for (std::size_t i = 0; i < before; ++i) {
      Marker marker;
      if (!MarkerAt(bytes, i, size, wanted_, marker)) continue;
      const std::size_t last = i + MarkerText(marker).size() - 1;
      if (last < before) continue;  // wholly before the cut: no new marker
      const Cut formed{where[i], where[last] + 1};
      formed_[static_cast<std::size_t>(marker)].push_back(formed);
      sorted_[static_cast<std::size_t>(marker)] = false;
      if (marker == open && !first.found) first = {formed.begin, formed.end, true};
    }
    return first;
  }

  void SortFormed(Marker m) {
    const auto k = static_cast<std::size_t>(m);
    if (sorted_[k]) return;
    std::sort(formed_[k].begin(), formed_[k].end(),
              [](const Cut& a, const Cut& b) { return a.begin < b.begin; });
    sorted_[k] = true;
  }

  void EndPass() {
    cuts_.swap(out_);
    out_.clear();
    for (std::size_t k = 0; k < kMarkerCount; ++k) SortFormed(static_cast<Marker>(k));
  }

  const char* text_;
  std::size_t size_;
  MarkerSet wanted_;
  MarkerIndex& index_;
  std::vector<Cut> (&formed_)[kMarkerCount];
  bool sorted_[kMarkerCount] = {true, true, true, true, true, true, true,
                                true, true, true, true, true, true};
  std::vector<Cut>& cuts_;  // as the last pass left them
  std::vector<Cut>& out_;   // the pass under way
  std::vector<Cut>& scriptCuts_;
};

Seeker::Seeker(const Finder& finder, Marker marker, const std::vector<Cut>& earlier,
               std::size_t from)
    : own_{finder.Own(marker)},
      formed_{finder.Formed(marker)},
      earlier_{earlier},
      length_{MarkerText(marker).size()} {
  i_ = static_cast<std::size_t>(std::lower_bound(own_.begin(), own_.end(), from) - own_.begin());
  ownCut_ = static_cast<std::size_t>(
      std::lower_bound(earlier_.begin(), earlier_.end(), from,
                       [](const Cut& c, std::size_t v) { return c.end <= v; }) -
      earlier_.begin());
  formedCut_ = ownCut_;
  f_ = static_cast<std::size_t>(
      std::lower_bound(formed_.begin(), formed_.end(), from,
                       [](const Cut& c, std::size_t v) { return c.begin < v; }) -
      formed_.begin());
}

Hit Seeker::Next(std::size_t from) {
  while (i_ < own_.size() && (own_[i_] < from || Gone(own_[i_], ownCut_))) ++i_;
  while (f_ < formed_.size() && (formed_[f_].begin < from || Gone(formed_[f_].begin, formedCut_))) {
    ++f_;
  }
  const bool own = i_ < own_.size();
  const bool formed = f_ < formed_.size();
  if (own && (!formed || own_[i_] < formed_[f_].begin)) return {own_[i_], own_[i_] + length_, true};
  if (formed) return {formed_[f_].begin, formed_[f_].end, true};
  return {};
}

// Takes the cuts out of page. With crlfAtJoins, a lone CR that a cut brings
// next to an LF is written as CR LF, so that it still reads as a break of its
// own when every break is made CR LF afterwards.
void RemoveCuts(std::string& page, const std::vector<Cut>& cuts, bool crlfAtJoins) {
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

IndexedCleaning CleanByIndex(std::string& page, const RemoveSettings& settings,
                             BlockCounts& counts) {
  const RemoveKinds& kinds = settings.kinds;
  const LineBreakMode breaks = settings.lineBreaks;
  MarkerSet wanted = 0;
  const MarkerSet xmp = Bit(Marker::XmpOpen) | Bit(Marker::XmpClose);
  const MarkerSet script = Bit(Marker::ScriptOpen) | Bit(Marker::ScriptClose);
  if (kinds.scripts)
    wanted |= xmp | script | Bit(Marker::NoscriptOpen) | Bit(Marker::NoscriptClose);
  if (kinds.comments) {
    wanted |= xmp | script | Bit(Marker::StyleOpen) | Bit(Marker::StyleClose) |
              Bit(Marker::HeadClose) | Bit(Marker::CommentOpen) | Bit(Marker::CommentClose);
  }
  if (kinds.iframes) wanted |= Bit(Marker::IFrameOpen) | Bit(Marker::IFrameClose);
  thread_local Scratch scratch;
  Finder finder(page, wanted, scratch);
  IndexedCleaning done = IndexedCleaning::TooDense;
  if (finder.Index()) {
    if (kinds.scripts) finder.ScriptPass(counts.scripts);
    if (kinds.comments) finder.CommentPass(counts.comments, settings.styles);
    if (kinds.iframes) finder.IFramePass(counts.iframes);
    if (breaks == LineBreakMode::CrLf && RemoveCutsAsCrLf(page, finder.cuts(), finder.HasCr())) {
      done = IndexedCleaning::CleanedWithCrLf;
    } else {
      RemoveCuts(page, finder.cuts(), breaks == LineBreakMode::CrLf);
      done = IndexedCleaning::Cleaned;
    }
  }
  scratch.Trim();
  return done;
}

}  // namespace quillmere
