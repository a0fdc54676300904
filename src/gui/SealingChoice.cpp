/*
 * Ties the choices on screen to Sealing values through one array, which sets their number and is
 * used for both reading and setting the level.
 */
#include "gui/SealingChoice.h"

#include "i18n/Text.h"

namespace quillmere {

namespace {

// The choices in their order on screen.
constexpr std::array<Sealing, 3> kLevels = {Sealing::None, Sealing::Sealed, Sealing::Offline};

}  // namespace

SealingChoice::SealingChoice(QWidget* parent)
    : ChoiceRow(QStringLiteral("sealingLabel"), QStringLiteral("sealingChoice"),
                static_cast<int>(kLevels.size()), parent) {}

Sealing SealingChoice::level() const {
  return currentValue(kLevels);
}

void SealingChoice::setLevel(Sealing level) {
  setCurrentValue(kLevels, level);
}

void SealingChoice::applyLanguage() {
  // The texts follow the order of kLevels, so a level added or moved there needs the same change
  // here.
  setTexts(uiText(Text::SealingLabel),
           {uiText(Text::SealNoneChoice), uiText(Text::SealedChoice), uiText(Text::OfflineChoice)},
           uiText(Text::SealingHint));
}

}  // namespace quillmere
