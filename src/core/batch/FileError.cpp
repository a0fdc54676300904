/*
 * Lets FileError values travel as std::error_code: the number is paired with one shared category,
 * which turns it back into text.
 */
#include "core/batch/FileError.h"

#include <string>

namespace quillmere {

namespace {

class Category : public std::error_category {
 public:
  const char* name() const noexcept override { return "quillmere-file"; }
  std::string message(int value) const override {
    switch (static_cast<FileError>(value)) {
      case FileError::NotRegularFile:
        return "not a regular file";
      case FileError::ReadOnly:
        return "the file is read-only";
      case FileError::OutputIsLink:
        return "output is a symbolic link";
      case FileError::OutsideDestination:
        return "the folder leads outside the destination through a symbolic link";
      case FileError::NoTemporaryName:
        return "no free temporary file name";
      case FileError::ChangedMeanwhile:
        return "the page changed while it was cleaned; it was left as it is";
    }
    // Reached only by a number that is no enumerator, such as 0.
    return "unknown error";
  }
};

}  // namespace

const std::error_category& fileErrorCategory() {
  // Error codes compare their categories by address, so all must share this one object; a local
  // static is built once, even with several threads.
  static const Category category;
  return category;
}

std::error_code make_error_code(FileError error) {
  return {static_cast<int>(error), fileErrorCategory()};
}

}  // namespace quillmere
