#pragma once

#include <cstddef>

namespace quillmere {

// Most pages end their lines with a lone LF and have no CR at all. Writing
// such a text with CR LF breaks is a copy that puts a CR before every LF,
// done here thirty-two bytes a step, eight of them widened by one shuffle,
// so that the cost does not grow with the number of lines. Each step stores
// a little past the bytes it fills, into the gap between what is read and
// what is written: the steps stop where the gap gets too narrow, and the
// caller goes on byte by byte or in another way.

// What CountLineFeeds gives for a text with a CR.
inline constexpr std::size_t kHasCr = static_cast<std::size_t>(-1);

// The LF bytes of p[0, n), or kHasCr when p holds a CR.
std::size_t countLineFeeds(const char* p, std::size_t n);

// Widens, from the back, base[0, in) to end at out (out - in LFs are left
// in base[0, in)), as far as the gap allows; in and out tell where it stopped.
void widenLineFeedsBackward(char* base, std::size_t& in, std::size_t& out);

// Widens base[from, end) to start at to (to < from), going forwards, as far
// as the gap allows; base holds size bytes that may be read. from and to tell
// where it stopped.
void widenLineFeedsForward(char* base, std::size_t size, std::size_t& from, std::size_t end,
                           std::size_t& to);

}  // namespace quillmere
