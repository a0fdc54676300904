#include "app/RemoveOptions.h"

#include "app/FormatText.h"
#include "settings/uRCLanguage.h"

namespace quillmere {

std::uint8_t RemoveModeFromOption(int option) {
  switch (option) {
    case 0:
      return 1;
    case 1:
      return 3;
    case 2:
      return 2;
    default:
      return 0;
  }
}

bool IncludeIFramesForOption(int option) {
  return option == 1;
}

QString ResultText(int option, qint64 scripts, qint64 iframes, qint64 comments) {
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
