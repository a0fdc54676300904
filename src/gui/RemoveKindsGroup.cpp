/*
 * Keeps one choice in three forms, the checked radio button, a RemoveKinds value and a number for
 * the settings, and converts between them. All conversions go through one table, whose index is
 * both the button's place and the stored code, so reordering it changes what saved settings mean.
 * A value that matches no entry falls back to the first one.
 */
#include "gui/RemoveKindsGroup.h"

#include <QRadioButton>

#include <array>

#include "i18n/Text.h"

namespace quillmere {

namespace {

struct Choice {
  Text caption;
  RemoveKinds kinds;
};

// In the order on screen; the settings file stores the place in this list.
constexpr std::array<Choice, 4> kChoices = {{
    {Text::RemoveScriptsOption, {true, false, false}},
    {Text::RemoveIFramesOption, {false, true, false}},
    {Text::RemoveCommentsOption, {false, false, true}},
    {Text::RemoveAllOption, {true, true, true}},
}};

int placeOf(const RemoveKinds& kinds) {
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    if (kChoices[i].kinds == kinds) return static_cast<int>(i);
  }
  // A mix such as {true, true, false} equals no entry, so it is shown and stored as 0, scripts
  // only.
  return 0;
}

}  // namespace

RemoveKindsGroup::RemoveKindsGroup(const QStringList& itemNames, int columns, QWidget* parent)
    : RadioGroup(itemNames, columns, parent) {}

RemoveKinds RemoveKindsGroup::kinds() const {
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    if (item(static_cast<int>(i))->isChecked()) return kChoices[i].kinds;
  }
  return kChoices.front().kinds;
}

void RemoveKindsGroup::setKinds(const RemoveKinds& kinds) {
  item(placeOf(kinds))->setChecked(true);
}

void RemoveKindsGroup::applyLanguage() {
  setTitle(uiText(Text::RemoveOptionTitle));
  for (std::size_t i = 0; i < kChoices.size(); ++i)
    item(static_cast<int>(i))->setText(uiText(kChoices[i].caption));
}

RemoveKinds removeKindsOfSetting(std::int32_t stored) {
  // Tested while still signed: 3 gives all three kinds, while 4 and -1 both give the entry at 0.
  const bool known = stored >= 0 && stored < static_cast<std::int32_t>(kChoices.size());
  return kChoices[known ? static_cast<std::size_t>(stored) : 0].kinds;
}

std::int32_t settingOfRemoveKinds(const RemoveKinds& kinds) {
  return placeOf(kinds);
}

QString resultText(const RemoveKinds& kinds, const BlockCounts& totals) {
  if (kinds == RemoveKinds{true, false, false})
    return uiText(Text::ScriptsResult, {totals.scripts});
  if (kinds == RemoveKinds{false, true, false})
    return uiText(Text::IFramesResult, {totals.iframes});
  if (kinds == RemoveKinds{false, false, true})
    return uiText(Text::CommentsResult, {totals.comments});
  // Reached by every mix not matched above, so all three totals are given.
  return uiText(Text::AllResult, {totals.scripts, totals.iframes, totals.comments});
}

}  // namespace quillmere
