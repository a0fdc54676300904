#pragma once

#include <QString>

#include <initializer_list>

namespace quillmere {

// A text with "%d" placeholders, each replaced by the next of values.
QString FormatText(const QString& format, std::initializer_list<qint64> values);

}  // namespace quillmere
