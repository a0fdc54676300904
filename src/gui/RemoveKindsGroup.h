#pragma once

#include <QString>

#include <cstdint>

#include "core/text/CleaningPasses.h"
#include "gui/widgets/RadioGroup.h"

namespace quillmere {

// The choice of what to remove, as the main window and the preferences show
// it: scripts only, inline frames only, comments only, or all three. Each
// choice stands for its kinds; the settings file stores a code for it.
class RemoveKindsGroup : public RadioGroup {
  Q_OBJECT

 public:
  // The object names of the items, in their order on screen.
  explicit RemoveKindsGroup(const QStringList& itemNames, int columns = 1,
                            QWidget* parent = nullptr);

  RemoveKinds kinds() const;
  // Kinds that are none of the choices check the first one.
  void setKinds(const RemoveKinds& kinds);

  // Title and captions in the interface language.
  void applyLanguage();
};

// The kinds of the settings file's code; a code of no choice stands for the
// first, as the windows show it.
RemoveKinds removeKindsOfSetting(std::int32_t stored);
std::int32_t settingOfRemoveKinds(const RemoveKinds& kinds);

// The status text at the end of a run of these kinds, with the run's totals.
QString resultText(const RemoveKinds& kinds, const BlockCounts& totals);

}  // namespace quillmere
