#pragma once

#include <cstdint>
#include <string_view>

// The vector paths of the text core. SSE2 is part of every x86-64 machine;
// AVX2 and AVX-512 are chosen at run time, so one binary runs on all of them.
// Elsewhere (arm64, ...) the core goes a byte at a time; QUILLMERE_PORTABLE
// builds that path alone on x86-64 too, so that it is compiled and tested
// where the suite runs.

#if defined(__SSE2__) && !defined(QUILLMERE_PORTABLE)
#include <emmintrin.h>
#define QUILLMERE_HAVE_SSE2_PATH 1
#endif
#if defined(__x86_64__) && !defined(QUILLMERE_PORTABLE)
#include <immintrin.h>
#define QUILLMERE_HAVE_AVX2_PATH 1
#define QUILLMERE_HAVE_AVX512_PATH 1
#endif

namespace quillmere {

// The widths the scans and copies of the text core come in. Each path is a
// complete set: a narrower one gives the same text byte for byte.
enum class VectorPath : std::uint8_t {
  Sse2,    // sixteen bytes at a time (without SSE2, one at a time)
  Avx2,    // 32 at a time
  Avx512,  // 64 at a time, with AVX-512 BW, VL, VBMI and VBMI2
};

// The widest path this processor has.
VectorPath widestVectorPath();

// The path's name as QUILLMERE_VECTOR_PATH takes it: sse2, avx2, avx512.
std::string_view vectorPathName(VectorPath path);

namespace detail {
VectorPath startingVectorPath();
// Read on every call of a scan: a plain load, set once at start.
inline VectorPath gVectorPath = startingVectorPath();
}  // namespace detail

// The path the text core takes: the widest the processor has, or a narrower
// one named by QUILLMERE_VECTOR_PATH when the program starts, so that the
// tests and the fuzz target can hold each path to the same answers.
inline VectorPath activeVectorPath() {
  return detail::gVectorPath;
}
inline bool useAvx2() {
  return detail::gVectorPath >= VectorPath::Avx2;
}
inline bool useAvx512() {
  return detail::gVectorPath >= VectorPath::Avx512;
}

#if QUILLMERE_HAVE_AVX512_PATH
// The sixteen bytes at p in each 128-bit lane. The mask-zeroing form, as GCC
// 12 takes the undefined start of _mm512_broadcast_i32x4 for an uninitialized
// read.
__attribute__((target("avx512f"))) inline __m512i broadcastSixteen(const void* p) {
  return _mm512_maskz_broadcast_i32x4(0xFFFF, _mm_loadu_si128(static_cast<const __m128i*>(p)));
}
#endif

// Makes the text core take path, or the widest the processor has if it
// lacks path; returns the path taken. Only for tests: not safe while a page
// is being cleaned on another thread.
VectorPath forceVectorPath(VectorPath path);

}  // namespace quillmere
