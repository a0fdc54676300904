#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillmere::cli {

// One task's share of a run that count tasks split, as --shard K/N gives it:
// index K counts from 0, so a Slurm job array 0-(N-1) passes its task id.
struct Shard {
  std::uint64_t index = 0;
  std::uint64_t count = 1;
};

// "3/16" as index 3 of 16. Nothing, with why in error (to follow "--shard: "),
// for anything but two whole numbers with the first below the second.
std::optional<Shard> parseShard(const std::string& text, std::string& error);

}  // namespace quillmere::cli
