/*
 * Fills "%d" markers from left to right; other characters, and markers left over when the values
 * run out, are copied unchanged: "%d of %d" with {3} gives "3 of %d".
 */
#include "app/FormatText.h"

namespace quillmere {

QString FormatText(const QString& format, std::initializer_list<qint64> values) {
  QString result;
  auto value = values.begin();
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format.at(i) == QLatin1Char('%') && i + 1 < format.size() &&
        format.at(i + 1) == QLatin1Char('d') && value != values.end()) {
      result += QString::number(*value++);
      ++i;
    } else {
      result += format.at(i);
    }
  }
  return result;
}

}  // namespace quillmere
