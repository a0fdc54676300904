/*
 * Builds a mailto: link whose subject and body describe this installation, and hands it to the
 * desktop. sendFeedbackMail gathers the facts into a FeedbackInfo, feedbackBody lays them out as
 * lines, feedbackMailLink encodes the result and openLink passes it on to the mail program. The
 * date line takes a path of its own: the locale's patterns go through fillableFormat before
 * QLocale fills them in.
 */
#include "gui/FeedbackMail.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <limits>

#include "gui/DesktopOpener.h"
#include "gui/SystemDescription.h"
#include "gui/VersionText.h"
#include "gui/WebAddresses.h"

namespace quillmere {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// toPercentEncoding leaves ASCII letters, digits and - . _ ~ as they are, plus the characters in
// keep; an '&' becomes %26 and so cannot start another field. The result is pure ASCII, which
// makes fromLatin1 exact.
QString encoded(const QString& text, const QByteArray& keep = {}) {
  return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

}  // namespace

QString feedbackSubject(const QString& title, const QString& versionText) {
  return QStringLiteral("Questions about ") + title + QLatin1Char(' ') + versionText;
}

QString feedbackBody(const FeedbackInfo& info) {
  // Every part goes in through one arg() call, so a '%' in a path cannot be
  // taken for a place marker.
  QString body = kCrLf.repeated(5);
  body += QString(30, QLatin1Char(' ')) + info.dateTimeText + kCrLf;
  body += kCrLf;
  body += QString(50, QLatin1Char('-')) + kCrLf;
  body += QStringLiteral("App : %1 (Size : %2)\r\n")
              .arg(info.executablePath, QString::number(info.executableSize));
  body += QStringLiteral("OS : %1 ( %2 )\r\n").arg(info.systemName, info.systemVersionText);
  body += QStringLiteral("Screen Resolution : %1 x %2\r\n")
              .arg(QString::number(info.screenResolution.width()),
                   QString::number(info.screenResolution.height()));
  body += QStringLiteral("CharSet : %1\r\n").arg(info.languageText);
  return body;
}

QString feedbackMailLink(const QString& recipient, const QString& subject, const QString& body) {
  // The '@' stays readable in the recipient; in the subject and body it becomes %40.
  return QStringLiteral("mailto:") + encoded(recipient, "@") + QStringLiteral("?Subject=") +
         encoded(subject) + QStringLiteral("&Body=") + encoded(body);
}

// Goes through the pattern letter by letter, copying quoted text unchanged: "Bh:mm" becomes
// "APh:mm", and "G y" becomes "'G' y".
QString fillableFormat(const QString& format) {
  // The letters Qt fills in; "a" and "p" only as "ap" or "AP".
  static const QString kFilled = QStringLiteral("dMyhHmszaApPt");
  QString result;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format.at(i);
    if (c == QLatin1Char('\'')) {
      // A doubled quote, Qt's way to write an apostrophe, flips this twice and leaves the state as
      // it was.
      quoted = !quoted;
      result += c;
    } else if (quoted || c.unicode() > 0x7F || !c.isLetter() || kFilled.contains(c)) {
      result += c;
    } else if (c == QLatin1Char('B') || c == QLatin1Char('b')) {
      // A day period ("in the evening"): the nearest Qt has is AM and PM.
      while (i + 1 < format.size() && format.at(i + 1) == c) ++i;
      // The whole run gives one AP: without the skip, BBBB would print the period four times.
      result += QStringLiteral("AP");
    } else {
      result += QLatin1Char('\'') + c + QLatin1Char('\'');
    }
  }
  return result;
}

QString dateTimeText(const QLocale& locale, const QDateTime& moment) {
  return locale.toString(moment.date(), fillableFormat(locale.dateFormat(QLocale::ShortFormat))) +
         QLatin1Char(' ') +
         locale.toString(moment.time(), fillableFormat(locale.timeFormat(QLocale::LongFormat)));
}

QString currentDateTimeText() {
  return dateTimeText(QLocale::system(), QDateTime::currentDateTime());
}

std::int32_t fileSizeOf(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return -1;
  if (info.isDir()) return 0;
  // The limit comes before the cast: a file of 4294967295 bytes gives 2147483647, where the bare
  // cast would give -1, the mark of a missing file.
  return static_cast<std::int32_t>(
      std::min<qint64>(info.size(), std::numeric_limits<std::int32_t>::max()));
}

void sendFeedbackMail() {
  const QString executable = QCoreApplication::applicationFilePath();
  FeedbackInfo info;
  info.dateTimeText = currentDateTimeText();
  info.executablePath = executable;
  info.executableSize = fileSizeOf(executable);
  info.systemName = systemName();
  info.systemVersionText = systemVersionText();
  info.screenResolution = screenResolution();
  info.languageText = systemCharsetText();
  const QString subject = feedbackSubject(QStringLiteral("Quillmere"), programVersionText());
  openLink(feedbackMailLink(supportEmailAddress(), subject, feedbackBody(info)),
           LinkFailure::Report);
}

}  // namespace quillmere
