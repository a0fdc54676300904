/*
 * Translates a position in the window's option list into engine settings and the closing status
 * text, with OptionFromIndex catching positions outside the list.
 */
#include "app/RemoveOptions.h"

#include "app/FormatText.h"
#include "settings/uRCLanguage.h"

namespace quillmere {

RemoveOption OptionFromIndex(int option) {
  return option >= 0 && option < RemoveOptionCount ? static_cast<RemoveOption>(option)
                                                   : RemoveOption::All;
}

std::uint8_t RemoveModeFromOption(int option) {
  return SettingsForOption(OptionFromIndex(option)).removeMode;
}

bool IncludeIFramesForOption(int option) {
  return SettingsForOption(OptionFromIndex(option)).includeIFrames;
}

QString ResultText(int option, qint64 scripts, qint64 iframes, qint64 comments) {
  // Chosen by engine mode, not by list position. The default passes its totals as scripts, inline
  // frames, comments, and the placeholders of that text must keep this order.
  switch (RemoveModeFromOption(option)) {
    case 1:
      return FormatText(LoadText(59), {scripts});
    case 3:
      return FormatText(LoadText(62), {iframes});
    case 2:
      return FormatText(LoadText(60), {comments});
    default:
      return FormatText(LoadText(61), {scripts, iframes, comments});
  }
}

}  // namespace quillmere
