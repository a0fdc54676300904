/*
 * Sorts a drop into one folder, a list of files or a refusal, and tells the result by signal. The
 * filter looks at the data only at the drop itself, where droppedSources() decides and a single
 * unusable entry refuses all.
 */
#include "gui/SourceDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "core/archive/ArchiveName.h"
#include "core/batch/PageFile.h"
#include "gui/CommandLine.h"
#include "gui/FileNameText.h"

namespace quillmere {

std::optional<DroppedSources> droppedSources(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  QStringList paths;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) return std::nullopt;
    paths << url.toLocalFile();
  }
  if (paths.isEmpty()) return std::nullopt;
  // A folder counts only when alone: dropped together with a.html it reaches the loop below, which
  // returns nothing.
  if (paths.size() == 1 && isFolder(fileNameBytes(paths.first())))
    return DroppedSources{paths.first(), {}};
  for (const QString& path : paths) {
    const bool named = isHtmlFileName(path) || isArchiveName(fileNameBytes(path));
    // A folder named like a page is still a folder, and never listed.
    if (!named || isFolder(fileNameBytes(path))) return std::nullopt;
  }
  return DroppedSources{{}, paths};
}

bool SourceDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
      static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::optional<DroppedSources> sources = droppedSources(drop->mimeData());
      if (!sources) {
        drop->ignore();
        emit refused();
      } else {
        drop->acceptProposedAction();
        if (!sources->folder.isEmpty())
          emit folderDropped(sources->folder);
        else
          emit pagesDropped(sources->pages);
      }
      // Returning true ends the event here, so the watched widget does not handle the drop too,
      // even a refused one.
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace quillmere
