#pragma once

#include "core/text/CleaningPasses.h"
#include "gui/widgets/ChoiceRow.h"

namespace quillmere {

// Which style blocks keep the comments they hold: every one, or the head's
// first only, as earlier versions did.
class StyleProtectionChoice : public ChoiceRow {
  Q_OBJECT

 public:
  explicit StyleProtectionChoice(QWidget* parent = nullptr);

  StyleProtection protection() const;
  void setProtection(StyleProtection protection);
  void applyLanguage();
};

}  // namespace quillmere
