#pragma once

#include <QDateTime>
#include <QLocale>
#include <QSize>
#include <QString>

#include <cstdint>

namespace quillmere {

// What the feedback mail tells about the installation.
struct FeedbackInfo {
  QString dateTimeText;
  QString executablePath;
  std::int32_t executableSize = -1;
  QString systemName;
  QString systemVersionText;
  QSize screenResolution;
  QString languageText;  // the locale's code set and name, see systemCharsetText
};

// "Questions about <title> <version text>"; the version text brings its own
// leading space.
QString feedbackSubject(const QString& title, const QString& versionText);
// Room for the user's words, the date line, a rule and the four lines about
// the installation, each line ending in CR LF.
QString feedbackBody(const FeedbackInfo& info);
// "mailto:<recipient>?Subject=<subject>&Body=<body>", subject and body
// percent-encoded whole (UTF-8), so that no character of a path can end a
// field or start a new one; a line break becomes %0D%0A.
QString feedbackMailLink(const QString& recipient, const QString& subject, const QString& body);

// A locale's date or time format with every letter Qt does not fill in made
// fillable: a day period ("B", as in zh_TW) becomes AM/PM, any other such
// letter is quoted, so no pattern letter reaches the text.
QString fillableFormat(const QString& format);
// A moment in a locale's short date and long time format.
QString dateTimeText(const QLocale& locale, const QDateTime& moment);
// The current local date and time, in the system's locale.
QString currentDateTimeText();

// The size of the file in bytes (at most the largest 32-bit number), 0 for a
// folder, -1 when nothing has that name.
std::int32_t fileSizeOf(const QString& path);

// Opens the user's mail program on a message to the maker's support address
// describing this installation; an error box tells when the desktop fails.
void sendFeedbackMail();

}  // namespace quillmere
