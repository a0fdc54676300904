#pragma once

#include "i18n/Language.h"

namespace quillmere {

// Makes Qt's own texts (standard buttons, file dialogs) follow an interface
// language: loads Qt's translation for Chinese, removes it for English. Does
// nothing before the application object exists.
void installQtTranslations(Language language);

}  // namespace quillmere
