#pragma once

#include <gtest/gtest.h>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace quillmere::test {

// Answers an open file dialog as a user does: goes to folder, types the
// names into the name field (several are quoted, as the dialog shows them)
// and presses Open. selectFile() would not do: it leaves the field alone
// while the field has the focus, and Open then returns the folder shown.
inline void openInFileDialog(QFileDialog* dialog, const QString& folder, const QStringList& names) {
  auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(field, nullptr);
  dialog->setDirectory(folder);
  QString typed = names.value(0);
  if (names.size() > 1) {
    QStringList quoted;
    for (const QString& name : names) quoted << QLatin1Char('"') + name + QLatin1Char('"');
    typed = quoted.join(QLatin1Char(' '));
  }
  field->setText(typed);
  QTest::mouseClick(box->button(QDialogButtonBox::Open), Qt::LeftButton);
}

inline void cancelFileDialog(QFileDialog* dialog) {
  auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

}  // namespace quillmere::test
