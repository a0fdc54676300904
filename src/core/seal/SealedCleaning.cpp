/*
 * Runs the optional noscript unwrapping, the cleaning and the sealing in turn on one page string,
 * so sealing reads what cleaning left.
 */
#include "core/seal/SealedCleaning.h"

#include "core/seal/NoscriptUnwrap.h"
#include "core/seal/SealRules.h"

namespace quillmere {

BlockCounts cleanAndSealPage(std::string& page, const RemoveSettings& remove,
                             const SealSettings& seal, SealCounts* sealed) {
  const bool sealing = seal.level != Sealing::None;
  const std::int64_t unwrapped = sealing && seal.unwrapNoscript ? unwrapNoscript(page) : 0;
  const BlockCounts counts = cleanPage(page, remove);
  if (sealing) {
    SealCounts done = sealPage(page, seal);
    // Unwrapping ran before cleanPage, so its count is carried over to here.
    done.unwrapped = unwrapped;
    // At Sealing::None this is never reached, and the caller's *sealed keeps its old value.
    if (sealed != nullptr) *sealed = done;
  }
  return counts;
}

}  // namespace quillmere
