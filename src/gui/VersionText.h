#pragma once

#include <QString>

namespace quillmere {

struct VersionNumbers {
  int major = 0;
  int minor = 0;
  int release = 0;
  int build = 0;
};

// " v<major>.<minor><release> Build <build>", or without the build part:
// minor and release run together (1.1.10 is " v1.110").
QString formatVersionText(const VersionNumbers& version, bool withBuild);

// The version of this build, as the window caption, the About box and the
// feedback mail show it.
VersionNumbers programVersion();
QString programVersionText(bool withBuild = true);

}  // namespace quillmere
