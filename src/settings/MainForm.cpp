/*
 * Finds the application's main window among Qt's top-level widgets and centres other windows over
 * it, falling back to the screen's usable area.
 */
#include "settings/MainForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace quillmere {

QWidget* MainForm() {
  QWidget* hidden = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!qobject_cast<QMainWindow*>(widget)) continue;
    if (widget->isVisible()) return widget;
    // The first hidden one is only remembered, as a visible one may still follow.
    if (!hidden) hidden = widget;
  }
  return hidden;
}

void PlaceOverMainForm(QWidget* window) {
  // The size must be settled first, because the centring below uses the window's rect.
  window->adjustSize();
  QWidget* mainForm = MainForm();
  QRect area;
  if (mainForm && mainForm->isVisible()) {
    area = mainForm->frameGeometry();
    window->winId();  // makes the native window, so it can be tied
    if (QWindow* own = window->windowHandle(); own && mainForm->windowHandle())
      own->setTransientParent(mainForm->windowHandle());
  } else if (const QScreen* screen = window->screen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) window->move(area.center() - window->rect().center());
}

}  // namespace quillmere
