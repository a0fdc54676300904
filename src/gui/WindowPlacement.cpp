#include "gui/WindowPlacement.h"

#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "settings/Preferences.h"

namespace quillmere {

namespace {

constexpr QSize kDesignSize(544, 567);
// What a desktop's frame around the window takes at most, title bar included.
constexpr QSize kFrameAllowance(16, 32);

}  // namespace

void fitToCaptions(QWidget& window, QScrollArea& controlsArea) {
  QWidget* controls = controlsArea.widget();
  controls->layout()->activate();
  // As wide as the controls need, never scrolled sideways; a few rows high
  // at least.
  controlsArea.setMinimumSize(
      controls->minimumSizeHint().width() + controlsArea.verticalScrollBar()->sizeHint().width(),
      controls->minimumSizeHint().height() / 4);
  if (QLayout* windowLayout = window.layout()) windowLayout->activate();
  const QPoint centre = window.geometry().center();
  const QSize before = window.size();
  window.setMinimumSize(window.minimumSizeHint());
  if (window.size() != before && window.isVisible())
    window.move(window.pos() + centre - window.geometry().center());
}

void placeOnScreen(QWidget& window, const QScrollArea& controlsArea,
                   const PreferenceValues& stored) {
  // Without a stored size: the design size, or what the controls need
  // without scrolling where a language's captions need more.
  const int scrolled =
      controlsArea.widget()->minimumSizeHint().height() - controlsArea.minimumHeight();
  QSize wanted = stored.windowWidth > 0 && stored.windowHeight > 0
                     ? QSize(stored.windowWidth, stored.windowHeight)
                     : kDesignSize.expandedTo(window.minimumSize() + QSize(0, scrolled));
  const QScreen* desktop = window.screen();
  if (!desktop) {
    window.resize(wanted.expandedTo(window.minimumSize()));
    return;
  }
  // Room for the frame the desktop adds: the title bar and the menus must
  // stay on a small screen or at a large scale.
  const QRect room = desktop->availableGeometry();
  wanted = wanted.boundedTo(room.size() - kFrameAllowance).expandedTo(window.minimumSize());
  window.resize(wanted);
  const QPoint centred = room.center() - QPoint(window.width() / 2, window.height() / 2);
  window.move(std::max(centred.x(), room.left()), std::max(centred.y(), room.top()));
}

void rememberSize(const QWidget& window) {
  Preferences store;
  store.load();
  store.values.windowWidth = window.width();
  store.values.windowHeight = window.height();
  store.save();
}

}  // namespace quillmere
