#pragma once

#include <cstdint>
#include <span>

namespace quillmere {

struct LanguageName {
  std::uint16_t id;  // language identifier (LCID, see i18n/SystemLanguage.h)
  const char* name;  // English name, as the feedback mail shows it
};

// Every known identifier once, in the order the names are listed.
std::span<const LanguageName> languageNames();

}  // namespace quillmere
