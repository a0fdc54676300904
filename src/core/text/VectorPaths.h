#pragma once

// The vector paths of the text core. SSE2 is part of every x86-64 machine;
// AVX2 is chosen at run time, so one binary runs on all of them.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define QUILLMERE_HAVE_AVX2_PATH 1

namespace quillmere {
inline const bool kHasAvx2 = __builtin_cpu_supports("avx2");
}  // namespace quillmere
#endif
