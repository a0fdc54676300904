/*
 * Maps a list row to a remove option, and an option to its caption or closing status text.
 */
#include "gui/RemoveOptions.h"

#include "i18n/Text.h"

namespace quillmere {

RemoveOption removeOptionAt(int index) {
  // The cast relies on the enumerators being numbered from 0 in list order; -1 and 4 both give
  // All.
  return index >= 0 && index < kRemoveOptionCount ? static_cast<RemoveOption>(index)
                                                  : RemoveOption::All;
}

QStringList removeOptionTexts() {
  return {uiText(Text::RemoveScriptsOption), uiText(Text::RemoveIFramesOption),
          uiText(Text::RemoveCommentsOption), uiText(Text::RemoveAllOption)};
}

QString resultText(RemoveOption option, const BlockCounts& totals) {
  switch (option) {
    case RemoveOption::Scripts:
      return uiText(Text::ScriptsResult, {totals.scripts});
    case RemoveOption::IFrames:
      return uiText(Text::IFramesResult, {totals.iframes});
    case RemoveOption::Comments:
      return uiText(Text::CommentsResult, {totals.comments});
    case RemoveOption::All:
      // Breaks instead of returning, so a value outside the enumerators also gets the text with
      // all three totals.
      break;
  }
  return uiText(Text::AllResult, {totals.scripts, totals.iframes, totals.comments});
}

}  // namespace quillmere
