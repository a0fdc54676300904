/*
 * Words a clash between pages as one line for the user, chosen by the kind of failure.
 */
#include "core/batch/ClashText.h"

namespace quillmere {

std::string DescribeClash(const PageFailure& clash, const std::string& avoidingLayout) {
  switch (clash.kind) {
    case FailureKind::OwnSource:
      return clash.page + ": the output " + clash.path +
             " is the page itself; give -i (--in-place) to clean pages where they are";
    // Every kind but OwnSource ends here, so the text relies on otherPage being filled in.
    default:
      return clash.otherPage + " and " + clash.page + " have the same output " + clash.path +
             (avoidingLayout.empty() ? "; run them separately"
                                     : "; " + avoidingLayout + " would keep them apart");
  }
}

}  // namespace quillmere
