#include "core/seal/SealedCleaning.h"

#include "core/seal/NoscriptUnwrap.h"
#include "core/seal/SealRules.h"

namespace quillmere {

BlockCounts CleanAndSealPage(std::string& page, const RemoveSettings& remove,
                             const SealSettings& seal, SealCounts* sealed) {
  const bool sealing = seal.level != Sealing::None;
  const std::int64_t unwrapped = sealing && seal.unwrapNoscript ? UnwrapNoscript(page) : 0;
  const BlockCounts counts = CleanPage(page, remove);
  if (sealing) {
    SealCounts done = SealPage(page, seal);
    done.unwrapped = unwrapped;
    if (sealed != nullptr) *sealed = done;
  }
  return counts;
}

}  // namespace quillmere
