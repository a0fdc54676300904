#pragma once

#include <cstdint>
#include <span>

namespace quillmere {

struct LanguageName {
  std::uint16_t id;  // Windows language identifier
  const char* name;  // English name, as the feedback mail shows it
};

// Every known identifier once, in the order the names are listed.
std::span<const LanguageName> LanguageNames();

}  // namespace quillmere
