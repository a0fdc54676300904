/*
 * Formats version numbers for display, taking the program's own from the build settings.
 */
#include "gui/VersionText.h"

#include "gui/BuildConfig.h"

namespace quillmere {

QString formatVersionText(const VersionNumbers& version, bool withBuild) {
  if (withBuild)
    return QString::asprintf(" v%d.%d%d Build %d", version.major, version.minor, version.release,
                             version.build);
  // Version 1.2.3 gives " v1.23"; 1.1.10 and 1.11.0 both give " v1.110", so the text cannot be
  // split back into numbers.
  return QString::asprintf(" v%d.%d%d", version.major, version.minor, version.release);
}

VersionNumbers programVersion() {
  return {build::kVersionMajor, build::kVersionMinor, build::kVersionPatch, build::kVersionBuild};
}

QString programVersionText(bool withBuild) {
  return formatVersionText(programVersion(), withBuild);
}

}  // namespace quillmere
