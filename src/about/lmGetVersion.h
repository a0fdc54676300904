#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace quillmere {

struct FileVersion {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::uint16_t release = 0;
  std::uint16_t build = 0;
};

// The file version of an executable's fixed-file-information record (the
// root block "VS_VERSION_INFO" of its version resource, signature
// 0xFEEF04BD); nothing when the file has none or cannot be read.
std::optional<FileVersion> ReadFileVersion(const QString& fileName);

// " v<major>.<minor><release> Build <build>", or without the build part.
QString FormatVersionText(const FileVersion& version, bool withBuild);

// The version text of a file; empty without a version record.
QString GetFileVersionText(const QString& fileName, bool withBuild);

}  // namespace quillmere
