/*
 * Ties the two choices on screen to StyleProtection values through kProtections, which sets their
 * number and serves both reading and setting. The captions are not part of that array and come
 * from applyLanguage().
 */
#include "gui/StyleProtectionChoice.h"

#include "i18n/Text.h"

namespace quillmere {

namespace {

// The choices in their order on screen: the new rule first.
constexpr std::array<StyleProtection, 2> kProtections = {StyleProtection::AllBlocks,
                                                         StyleProtection::FirstInHead};

}  // namespace

StyleProtectionChoice::StyleProtectionChoice(QWidget* parent)
    : ChoiceRow(QStringLiteral("stylesLabel"), QStringLiteral("stylesChoice"),
                static_cast<int>(kProtections.size()), parent) {}

StyleProtection StyleProtectionChoice::protection() const {
  return currentValue(kProtections);
}

void StyleProtectionChoice::setProtection(StyleProtection protection) {
  setCurrentValue(kProtections, protection);
}

void StyleProtectionChoice::applyLanguage() {
  // Same order as kProtections: swapping one without the other would put each caption on the
  // opposite rule.
  setTexts(uiText(Text::StylesLabel),
           {uiText(Text::AllStylesChoice), uiText(Text::HeadStyleChoice)});
}

}  // namespace quillmere
