/*
 * Settles which vector path the text core takes: processor checks give an upper limit, and a path
 * named in the environment or forced by a test can lower it but not raise it.
 */
#include "core/text/VectorPaths.h"

#include <cstdlib>

namespace quillmere {

VectorPath widestVectorPath() {
#if QUILLMERE_HAVE_AVX512_PATH
  // The marker scan looks bytes up with byte permutes (VBMI), the widening
  // of line breaks expands bytes (VBMI2); the rest needs BW.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2")) {
    return VectorPath::Avx512;
  }
#endif
#if QUILLMERE_HAVE_AVX2_PATH
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) return VectorPath::Avx2;
#endif
  // Also the answer where neither wider path is compiled in.
  return VectorPath::Sse2;
}

std::string_view vectorPathName(VectorPath path) {
  switch (path) {
    case VectorPath::Sse2:
      return "sse2";
    case VectorPath::Avx2:
      return "avx2";
    case VectorPath::Avx512:
      return "avx512";
  }
  return "sse2";
}

namespace detail {

VectorPath startingVectorPath() {
  const VectorPath widest = widestVectorPath();
  const char* asked = std::getenv("QUILLMERE_VECTOR_PATH");
  if (asked == nullptr) return widest;
  for (const VectorPath path : {VectorPath::Sse2, VectorPath::Avx2, VectorPath::Avx512}) {
    // The name must match exactly, so "AVX2" falls through to the widest. Enumerators run from
    // narrow to wide, so < picks the narrower: avx512 asked for on an AVX2 processor gives Avx2.
    if (vectorPathName(path) == asked) return path < widest ? path : widest;
  }
  return widest;
}

}  // namespace detail

VectorPath forceVectorPath(VectorPath path) {
  const VectorPath widest = widestVectorPath();
  // Later scans read this value, so the change lasts until the next call.
  detail::gVectorPath = path < widest ? path : widest;
  return detail::gVectorPath;
}

}  // namespace quillmere
