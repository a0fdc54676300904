#pragma once

#include <cstdint>

namespace quillmere {

// Makes Qt's own texts (standard buttons, file dialogs) follow an interface
// language: loads Qt's translation for Chinese, removes it for English. Does
// nothing before the application object exists.
void InstallQtTranslations(std::uint8_t language);

}  // namespace quillmere
