#pragma once

#include <cstddef>

namespace quillmere {

// The records of an archive, or of a run's archives, by what became of them.
struct RecordCounts {
  std::size_t read = 0;
  std::size_t cleaned = 0;  // pages in which something was removed: written cleaned
  std::size_t updated = 0;  // revisits given the digest or id of a record cleaned before them
  // Everything else, written byte for byte as it was.
  std::size_t kept() const { return read - cleaned - updated; }

  RecordCounts& operator+=(const RecordCounts& other) {
    read += other.read;
    cleaned += other.cleaned;
    updated += other.updated;
    return *this;
  }
  bool operator==(const RecordCounts&) const = default;
};

}  // namespace quillmere
