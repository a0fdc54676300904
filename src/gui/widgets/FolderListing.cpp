#include "gui/widgets/FolderListing.h"

#include <QCollator>

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <memory>
#include <string>

#include "gui/FileNameText.h"

namespace quillmere {

namespace {

struct FolderCloser {
  void operator()(DIR* folder) const { closedir(folder); }
};

bool isFolderBytes(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The run of digits, or of anything else, that starts at name[at].
QStringView runAt(QStringView name, qsizetype at) {
  qsizetype end = at;
  while (end < name.size() && isDigit(name[end]) == isDigit(name[at])) ++end;
  return name.mid(at, end - at);
}

// Names compared as the desktop's chooser compares them: numbers by their
// value ("2 pages" before "10 pages") in any language, the rest by the
// language's order.
int compareNames(const QCollator& order, QStringView a, QStringView b) {
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    const QStringView left = runAt(a, i);
    const QStringView right = runAt(b, j);
    i += left.size();
    j += right.size();
    int compared = 0;
    if (isDigit(left[0]) && isDigit(right[0])) {
      const auto significant = [](QStringView digits) {
        qsizetype zeros = 0;
        while (zeros + 1 < digits.size() && digits[zeros] == QLatin1Char('0')) ++zeros;
        return digits.mid(zeros);
      };
      const QStringView x = significant(left);
      const QStringView y = significant(right);
      compared = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : x.compare(y);
    } else {
      compared = order.compare(left, right);
    }
    if (compared != 0) return compared;
  }
  return (i < a.size()) - (j < b.size());
}

}  // namespace

QStringList listSubfolders(const QString& folder, bool withHidden) {
  const std::string base = fileNameBytes(folder);
  const std::unique_ptr<DIR, FolderCloser> entries(opendir(base.c_str()));
  if (!entries) return {};
  const std::string prefix = base.ends_with('/') ? base : base + '/';
  QStringList names;
  while (const dirent* entry = readdir(entries.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (name.starts_with('.') && !withHidden) continue;
    // Links and file systems that do not give the kind are asked.
    if (entry->d_type != DT_DIR && !(entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN))
      continue;
    if (entry->d_type != DT_DIR && !isFolderBytes(prefix + entry->d_name)) continue;
    names << fileNameText(name);
  }
  QCollator order;
  order.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(names.begin(), names.end(), [&order](const QString& a, const QString& b) {
    const int compared = compareNames(order, a, b);
    // Names the order holds equal still keep one place.
    return compared != 0 ? compared < 0 : a < b;
  });
  return names;
}

bool isFolderPath(const QString& path) {
  return isFolderBytes(fileNameBytes(path));
}

bool makeFolder(const QString& path) {
  return ::mkdir(fileNameBytes(path).c_str(), 0777) == 0;
}

}  // namespace quillmere
