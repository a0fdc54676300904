#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class QMimeData;

namespace quillmere {

// What a drop onto the window brings as a source: one folder, or pages and
// web archives (never both).
struct DroppedSources {
  QString folder;     // set: the folder to search
  QStringList pages;  // otherwise: the pages and archives to list
};

// The sources of dropped data: local files only, either exactly one folder or
// nothing but pages (.htm, .html) and web archives (.warc, .warc.gz); nothing
// for anything else, which the window refuses as a whole.
std::optional<DroppedSources> droppedSources(const QMimeData* data);

// Watches the drags and drops of the widget it filters: every drag is let in,
// so that a drop the window cannot use is still told about, and each drop
// comes out as one of the signals.
class SourceDrop : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 signals:
  void folderDropped(const QString& folder);
  void pagesDropped(const QStringList& pages);
  void refused();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quillmere
