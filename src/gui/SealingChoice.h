#pragma once

#include "core/seal/SealSettings.h"
#include "gui/widgets/ChoiceRow.h"

namespace quillmere {

// How far cleaned pages are sealed: as removed, sealed (nothing on them can
// run) or offline (and nothing loads from the network).
class SealingChoice : public ChoiceRow {
  Q_OBJECT

 public:
  explicit SealingChoice(QWidget* parent = nullptr);

  Sealing level() const;
  void setLevel(Sealing level);
  // Caption, choices and hint in the interface language.
  void applyLanguage();
};

}  // namespace quillmere
