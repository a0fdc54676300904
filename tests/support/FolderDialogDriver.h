#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include "gui/widgets/FolderDialog.h"

namespace quillmere::test {

inline QLineEdit* folderPathBox(FolderDialog* dialog) {
  return dialog->findChild<QLineEdit*>(QStringLiteral("folderPathBox"));
}

inline QListWidget* subfolderList(FolderDialog* dialog) {
  return dialog->findChild<QListWidget*>(QStringLiteral("subfolderList"));
}

inline QAbstractButton* folderDialogButton(FolderDialog* dialog, const char* name) {
  return dialog->findChild<QAbstractButton*>(QLatin1String(name));
}

// Types path into the path box, replacing what it holds, and presses Enter.
inline void typeIntoFolderPathBox(FolderDialog* dialog, const QString& path) {
  QLineEdit* box = folderPathBox(dialog);
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, path);
  QTest::keyClick(box, Qt::Key_Return);
}

// Clicks the subfolder called name in the list; fails when it is not listed.
inline void clickSubfolder(FolderDialog* dialog, const QString& name) {
  QListWidget* list = subfolderList(dialog);
  ASSERT_NE(list, nullptr);
  const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << name.toStdString() << " is not listed";
  list->scrollToItem(found.constFirst());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(found.constFirst()).center());
}

// Picks the folder at path as a user does: goes to the folder above it by
// the path box, clicks the folder in the list and presses OK.
inline void chooseInFolderDialog(FolderDialog* dialog, const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  ASSERT_GT(slash, 0) << path.toStdString();
  typeIntoFolderPathBox(dialog, path.left(slash));
  ASSERT_EQ(dialog->folder(), path.left(slash));
  clickSubfolder(dialog, path.mid(slash + 1));
  QTest::mouseClick(folderDialogButton(dialog, "okButton"), Qt::LeftButton);
}

inline void cancelFolderDialog(FolderDialog* dialog) {
  QTest::mouseClick(folderDialogButton(dialog, "cancelButton"), Qt::LeftButton);
}

// The dialog shows its "New folder" button.
inline bool offersNewFolder(FolderDialog* dialog) {
  QAbstractButton* button = folderDialogButton(dialog, "newFolderButton");
  return button && button->isVisibleTo(dialog) && button->isEnabled();
}

}  // namespace quillmere::test
