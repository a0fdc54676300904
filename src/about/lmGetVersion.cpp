#include "about/lmGetVersion.h"

#include <QByteArrayView>
#include <QFile>

#include <string_view>

namespace quillmere {

namespace {

// The root block of a version resource: three 16-bit words (length, value
// length, type), the key L"VS_VERSION_INFO" with its terminator, padding to 32
// bits (value at byte 40), then the 52-byte fixed file information.
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kValueOffset = 40;
constexpr std::size_t kFixedInfoSize = 52;
constexpr std::uint32_t kSignature = 0xFEEF04BD;

std::uint16_t Word(const uchar* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t DoubleWord(const uchar* at) {
  return static_cast<std::uint32_t>(Word(at)) | (static_cast<std::uint32_t>(Word(at + 2)) << 16);
}

QByteArray Utf16Key() {
  QByteArray key;
  for (char c : std::string_view("VS_VERSION_INFO", 16)) {
    key.append(c);
    key.append('\0');
  }
  return key;
}

}  // namespace

std::optional<FileVersion> ReadFileVersion(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const qint64 size = file.size();
  if (size <= 0) return std::nullopt;
  const uchar* data = file.map(0, size);
  QByteArray copy;
  if (!data) {
    copy = file.readAll();
    data = reinterpret_cast<const uchar*>(copy.constData());
  }
  const QByteArrayView bytes(data, size);
  const QByteArray key = Utf16Key();

  // The key text also appears elsewhere (in this very reader, for one): only
  // a block whose value length, signature and offsets all fit counts.
  for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1)) {
    if (at < static_cast<qsizetype>(kHeaderSize)) continue;
    const std::size_t block = static_cast<std::size_t>(at) - kHeaderSize;
    if (block + kValueOffset + kFixedInfoSize > static_cast<std::size_t>(size)) break;
    const uchar* root = data + block;
    if (Word(root + 2) != kFixedInfoSize || Word(root) < kValueOffset + kFixedInfoSize) continue;
    const uchar* info = root + kValueOffset;
    if (DoubleWord(info) != kSignature) continue;
    const std::uint32_t high = DoubleWord(info + 8);
    const std::uint32_t low = DoubleWord(info + 12);
    return FileVersion{static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high),
                       static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low)};
  }
  return std::nullopt;
}

QString FormatVersionText(const FileVersion& version, bool withBuild) {
  if (withBuild)
    return QString::asprintf(" v%d.%d%d Build %d", version.major, version.minor, version.release,
                             version.build);
  return QString::asprintf(" v%d.%d%d", version.major, version.minor, version.release);
}

QString GetFileVersionText(const QString& fileName, bool withBuild) {
  const auto version = ReadFileVersion(fileName);
  return version ? FormatVersionText(*version, withBuild) : QString();
}

}  // namespace quillmere
