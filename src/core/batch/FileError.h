#pragma once

#include <system_error>

namespace quillmere {

// Reasons of the core's own, beside the system's errno values.
enum class FileError {
  NotRegularFile = 1,
  ReadOnly,
  OutputIsLink,
  OutsideDestination,
  NoTemporaryName,
  ChangedMeanwhile,  // the file read was replaced or changed before its successor took the name
};

const std::error_category& fileErrorCategory();
std::error_code make_error_code(FileError error);

}  // namespace quillmere

template <>
struct std::is_error_code_enum<quillmere::FileError> : std::true_type {};
