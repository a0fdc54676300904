#pragma once

#include <QString>

#include <system_error>

#include "core/batch/PageFailure.h"

namespace quillmere {

// What the failure box says, in the interface language.

// "<n> page(s) could not be cleaned:", by the count.
QString failedPagesHeading(qint64 pages);
// One line for a page that could not be cleaned, naming the file first.
QString failureText(const PageFailure& failure);
// The reason of a failure: the system's or the core's error.
QString reasonText(const std::error_code& error);

}  // namespace quillmere
