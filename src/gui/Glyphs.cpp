/*
 * Paints the button pictures and the program icon in code. draw() prepares a transparent,
 * antialiased square and hands its painter to a callback, which adds shapes from back to front.
 * The file buttons share page() and badge(), differing in the mark and the colour of the badge;
 * the icon is painted once for each of several sizes.
 */
#include "gui/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace quillmere {

namespace {

QPixmap draw(int size, const std::function<void(QPainter&)>& paint) {
  QPixmap pixmap(size, size);
  // A new pixmap's contents are undefined until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter);
  return pixmap;
}

void page(QPainter& painter, const QRectF& rect) {
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(rect);
  painter.setPen(QPen(QColor(150, 170, 200), 1));
  // The lines stop short of the lower edge: for a page from 0.5 to 13.5 they fall at 3.5, 6, 8.5
  // and 11.
  for (qreal y = rect.top() + 3; y < rect.bottom() - 1; y += 2.5)
    painter.drawLine(QPointF(rect.left() + 2, y), QPointF(rect.right() - 2, y));
}

void badge(QPainter& painter, const QColor& color, const QPainterPath& mark) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  // The disc is centred on (11.5, 11.5) with radius 4, so a mark must be centred there too and
  // stay within that radius.
  painter.drawEllipse(QRectF(7.5, 7.5, 8, 8));
  painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(mark);
}

}  // namespace

QPixmap addFilesGlyph() {
  return draw(16, [](QPainter& p) {
    page(p, QRectF(1.5, 0.5, 10, 13));
    QPainterPath plus;
    plus.moveTo(11.5, 9.5);
    plus.lineTo(11.5, 13.5);
    plus.moveTo(9.5, 11.5);
    plus.lineTo(13.5, 11.5);
    badge(p, QColor(40, 150, 60), plus);
  });
}

QPixmap removeFileGlyph() {
  return draw(16, [](QPainter& p) {
    page(p, QRectF(1.5, 0.5, 10, 13));
    QPainterPath minus;
    minus.moveTo(9.5, 11.5);
    minus.lineTo(13.5, 11.5);
    badge(p, QColor(200, 60, 40), minus);
  });
}

QPixmap clearListGlyph() {
  return draw(16, [](QPainter& p) {
    page(p, QRectF(0.5, 0.5, 9, 11));
    // The white fill of this second page hides the part of the first one beneath it, which makes
    // them look stacked.
    page(p, QRectF(3.5, 2.5, 9, 11));
    QPainterPath cross;
    cross.moveTo(9.8, 9.8);
    cross.lineTo(13.2, 13.2);
    cross.moveTo(13.2, 9.8);
    cross.lineTo(9.8, 13.2);
    badge(p, QColor(200, 60, 40), cross);
  });
}

QPixmap folderGlyph() {
  return draw(16, [](QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(240, 200, 80));
    QPainterPath folder;
    folder.moveTo(1.5, 3.5);
    folder.lineTo(6, 3.5);
    folder.lineTo(7.5, 5);
    folder.lineTo(14.5, 5);
    folder.lineTo(14.5, 13.5);
    folder.lineTo(1.5, 13.5);
    folder.closeSubpath();
    p.drawPath(folder);
    // The lighter front covers the body from 6.5 down to the same lower edge, 13.5, and leaves the
    // tab and a strip of the back showing.
    p.setBrush(QColor(250, 220, 120));
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
  });
}

QIcon programIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) {
    icon.addPixmap(draw(size, [size](QPainter& p) {
      // All coordinates below are on a 32 by 32 grid. The scale also applies to the pen widths: at
      // size 16 the factor is 0.5 and the outline of 1.2 becomes 0.6.
      p.scale(size / 32.0, size / 32.0);
      p.setPen(QPen(QColor(70, 70, 70), 1.2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 2.5, 19, 26));
      p.setPen(QPen(QColor(120, 150, 200), 1.4));
      for (qreal y = 8; y < 26; y += 4) p.drawLine(QPointF(8, y), QPointF(20, y));
      QPainterPath quill;
      quill.moveTo(29, 2);
      quill.cubicTo(22, 6, 16, 14, 13, 25);
      // This curve returns to the starting point, so the two together enclose the area that is
      // filled.
      quill.cubicTo(19, 19, 25, 12, 29, 2);
      p.setPen(QPen(QColor(30, 60, 130), 1));
      p.setBrush(QColor(60, 110, 200));
      p.drawPath(quill);
      p.setPen(QPen(QColor(30, 60, 130), 1.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(13, 25), QPointF(11, 30));
    }));
  }
  return icon;
}

}  // namespace quillmere
