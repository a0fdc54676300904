#pragma once

#include <QString>
#include <QStringList>

#include "i18n/Language.h"

namespace quillmere {

// The first of the families that draw Han characters in a Chinese
// language's own forms, among those installed; empty for English or when
// none is installed. Without one, fontconfig takes the forms of the system
// language, Japanese ones for an English system.
QString hanFamilyFor(Language language, const QStringList& installed);

// Makes the program's font draw Han characters in the forms of the
// interface language: the platform's family first, then the Han family.
void applyInterfaceFont(Language language);

}  // namespace quillmere
