/*
 * Turns the failures of a run into sentences in the interface language, keeping no state of its
 * own. failureText picks a sentence by the kind of failure and, where that kind comes with an
 * error code to explain, has reasonText word the code inside it. reasonText knows the core's own
 * error category and the two standard ones; whatever it has no sentence for is told by its number.
 */
#include "gui/FailureText.h"

#include <cerrno>

#include "core/batch/FileError.h"
#include "gui/FileNameText.h"
#include "i18n/Text.h"

namespace quillmere {

// Exactly 1 takes the singular sentence; 0 takes the plural, like 2 and more.
QString failedPagesHeading(qint64 pages) {
  return uiText(pages == 1 ? Text::FailedPage : Text::FailedPages, {pages});
}

// The category is looked at before the value, since a number means something only within its
// category: a FileError may share its number with an unrelated errno.
QString reasonText(const std::error_code& error) {
  if (error.category() == fileErrorCategory()) {
    switch (static_cast<FileError>(error.value())) {
      case FileError::NotRegularFile:
        return uiText(Text::ReasonNotRegular);
      case FileError::ReadOnly:
        return uiText(Text::ReasonReadOnlyFile);
      case FileError::NoTemporaryName:
        return uiText(Text::ReasonNoTemporaryName);
      case FileError::ChangedMeanwhile:
        return uiText(Text::ReasonChangedMeanwhile);
      case FileError::OutputIsLink:
      case FileError::OutsideDestination:
        break;  // told by the kinds of failure that carry them
    }
  } else if (error.category() == std::generic_category() ||
             error.category() == std::system_category()) {
    // On Linux both categories number their errors by errno, so one switch serves errors made from
    // either.
    switch (error.value()) {
      case ENOENT:
        return uiText(Text::ReasonNoSuchFile);
      case EACCES:
      case EPERM:
        return uiText(Text::ReasonPermissionDenied);
      case ENOSPC:
        return uiText(Text::ReasonNoSpace);
      case EROFS:
        return uiText(Text::ReasonReadOnlyFileSystem);
      case EISDIR:
        return uiText(Text::ReasonIsFolder);
      // mkdir gives EEXIST when a file already holds the folder's name, so it shares the sentence
      // of ENOTDIR.
      case ENOTDIR:
      case EEXIST:
        return uiText(Text::ReasonNotFolder);
      case ENAMETOOLONG:
        return uiText(Text::ReasonNameTooLong);
      case ENOMEM:
        return uiText(Text::ReasonNoMemory);
      case EDQUOT:
        return uiText(Text::ReasonQuota);
      case EIO:
        return uiText(Text::ReasonInputOutput);
      default:
        break;
    }
  }
  // Reached by a foreign category, an unlisted value and the two FileError cases that break above.
  // The number goes out without its category: EBUSY, say, arrives as 16.
  return uiText(Text::ReasonOther, {error.value()});
}

QString failureText(const PageFailure& failure) {
  const QString page = fileNameText(failure.page);
  const QString path = fileNameText(failure.path);
  switch (failure.kind) {
    case FailureKind::Missing:
      return uiText(Text::PassedOverMissing, {page});
    case FailureKind::NotRegular:
    case FailureKind::Special:  // only runs that copy other files meet these
      return uiText(Text::PassedOverNotRegular, {page});
    case FailureKind::Folder:
      return uiText(Text::FolderNotMade, {path, reasonText(failure.error)});
    case FailureKind::Read:
      return uiText(Text::PageNotRead, {page, reasonText(failure.error)});
    case FailureKind::Archive:  // where the archive's framing broke, as the core words it
      return uiText(Text::PageNotRead, {page, QString::fromStdString(failure.reason)});
    case FailureKind::Write:
    case FailureKind::Backup:  // the window keeps no backups; told as a write all the same
      return uiText(Text::PageNotWritten, {path, reasonText(failure.error)});
    case FailureKind::OutputIsLink:
      return uiText(Text::OutputIsLink, {page, path});
    case FailureKind::OutsideDestination:
      return uiText(Text::OutputOutsideDestination, {page, path});
    case FailureKind::OwnSource:
      return uiText(Text::OutputIsSource, {page, path});
    case FailureKind::SharedOutput:
      return uiText(Text::OutputShared, {page, fileNameText(failure.otherPage), path});
  }
  // Met only by a value outside the cases above. The switch has no default label, so a compiler
  // can warn when a new kind is left out.
  return page;
}

}  // namespace quillmere
