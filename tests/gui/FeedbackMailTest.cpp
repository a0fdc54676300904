/*
 * Checks the feedback mail from its pieces up to the finished link: subject, body, date and time
 * text, file size, and the mailto link handed to the desktop. The link tests work as a round trip:
 * feedbackSubject and feedbackBody make the text, feedbackMailLink encodes it, and decode takes it
 * apart again for comparison with what went in. sampleInfo supplies fixed machine data, so the
 * body is predictable. The last two tests run sendFeedbackMail with a FakeOpener created
 * beforehand, and wait for the link or the error box to turn up.
 */
#include "gui/FeedbackMail.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include "FakeOpener.h"
#include "gui/BuildConfig.h"
#include "gui/DesktopOpener.h"
#include "gui/SystemDescription.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TempTree.h"

namespace quillmere {
namespace {

// fieldNames keeps order and repeats, so a path that spilled over into a further mail field shows
// up as an extra name, although values are kept for Subject and Body only.
struct MailParts {
  QString recipient, subject, body;
  QStringList fieldNames;
  bool hasFragment = false;
};

// Takes a link apart the way a mail program does.
MailParts decode(const QByteArray& link) {
  // Strict mode makes a raw space or similar character invalidate the link. The tolerant mode
  // would quietly repair it and hide an encoding mistake.
  const QUrl url = QUrl::fromEncoded(link, QUrl::StrictMode);
  EXPECT_TRUE(url.isValid()) << link.constData();
  EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
  MailParts parts;
  parts.recipient = url.path(QUrl::FullyDecoded);
  parts.hasFragment = url.hasFragment();
  // The query is split while still encoded. An ampersand from the text stands there as %26 and
  // does not split; decoded first, "Quill & Co" would fall into two fields.
  for (const QString& field : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
    // Only the first equals sign separates name from value. Without one, indexOf gives -1 and the
    // whole field serves as both name and value.
    const qsizetype eq = field.indexOf(QLatin1Char('='));
    const QString name = field.left(eq);
    // fromPercentEncoding leaves a plus sign alone, so a space wrongly written as "+" comes back
    // as "+" and fails the comparison.
    const QString value = QUrl::fromPercentEncoding(field.mid(eq + 1).toLatin1());
    parts.fieldNames << name;
    if (name == QLatin1String("Subject")) parts.subject = value;
    if (name == QLatin1String("Body")) parts.body = value;
  }
  return parts;
}

// Only the path varies. The size is a fixed number, so the path need not exist on disk.
FeedbackInfo sampleInfo(const QString& path) {
  FeedbackInfo info;
  info.dateTimeText = QStringLiteral("12/22/26 3:45:08 AM");
  info.executablePath = path;
  info.executableSize = 123456;
  info.systemName = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
  info.systemVersionText = QStringLiteral("Linux 6.1.0");
  info.screenResolution = QSize(1920, 1080);
  info.languageText = QStringLiteral("UTF-8 (zh_CN)");
  return info;
}

TEST(FeedbackMailTest, SubjectHasTwoSpacesBeforeTheVersion) {
  // The two spaces have two sources: one follows the product name, the other begins the version
  // text. An empty version therefore leaves a single space at the end.
  EXPECT_EQ(feedbackSubject(QStringLiteral("Quillmere"), QStringLiteral(" v2.70 Build 180")),
            QStringLiteral("Questions about Quillmere  v2.70 Build 180"));
  EXPECT_EQ(feedbackSubject(QStringLiteral("Quillmere"), QString()),
            QStringLiteral("Questions about Quillmere "));
}

TEST(FeedbackMailTest, BodyLayout) {
  // The filled strings spell out the widths: 30 spaces before the date, 50 dashes below it. Each
  // line, the last included, ends in CR LF.
  const QString expected = QStringLiteral("\r\n\r\n\r\n\r\n\r\n") + QString(30, QLatin1Char(' ')) +
                           QStringLiteral("12/22/26 3:45:08 AM\r\n\r\n") +
                           QString(50, QLatin1Char('-')) +
                           QStringLiteral(
                               "\r\n"
                               "App : /opt/quillmere/bin/quillmere (Size : 123456)\r\n"
                               "OS : Debian GNU/Linux 12 (bookworm) ( Linux 6.1.0 )\r\n"
                               "Screen Resolution : 1920 x 1080\r\n"
                               "CharSet : UTF-8 (zh_CN)\r\n");
  EXPECT_EQ(feedbackBody(sampleInfo(QStringLiteral("/opt/quillmere/bin/quillmere"))), expected);
}

TEST(FeedbackMailTest, TheDateAndTimeLeaveNoPatternLetterUnfilled) {
  // An evening hour tells 12-hour from 24-hour formats: 20:06:17 must read 8:06:17 with a day
  // period in en_US, but stay 20:06:17 in de_DE.
  const QDateTime evening(QDate(2026, 12, 22), QTime(20, 6, 17));
  struct Case {
    const char* locale;
    const char* date;
    const char* time;  // the time zone follows or comes first by locale
  };
  const Case cases[] = {
      {"en_US", "12/22/26", "8:06:17 PM"},
      {"de_DE", "22.12.26", "20:06:17"},
      // Its time format begins with a day period that Qt does not fill in.
      {"zh_TW", "2026/12/22", "\u4e0b\u53488:06:17"},
      {"zh_CN", "2026/12/22", "20:06:17"},
  };
  for (const Case& c : cases) {
    const QString text = dateTimeText(QLocale(QLatin1String(c.locale)), evening);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.date) + QLatin1Char(' ')))
        << c.locale << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.time))) << c.locale << ": " << text.toStdString();
  }
  // No locale's formats keep a letter that Qt leaves as it stands.
  const QRegularExpression unfilled(QStringLiteral("[B-GI-LNOQ-Zbcefgijklnoqruvwx]"));
  // The letters missing from the pattern are those Qt can fill in: A, H, M, P and a, d, h, m, p,
  // s, t, y, z. Asking for any language, script and territory yields all locales Qt knows, so no
  // list has to be kept here.
  for (const QLocale& locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    for (const QString& format :
         {locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat)}) {
      QString unquoted = fillableFormat(format);
      // Quoted text is printed literally, so its letters are allowed. 'o''clock' goes as two
      // quoted runs, 'o' and 'clock'.
      unquoted.remove(QRegularExpression(QStringLiteral("'[^']*'")));
      EXPECT_FALSE(unquoted.contains(unfilled))
          << locale.name().toStdString() << ": " << format.toStdString();
    }
  }
}

TEST(FeedbackMailTest, LettersQtDoesNotFillAreMadeFillable) {
  struct Case {
    const char* format;
    const char* fillable;
  };
  // A run of B is one day period, so "BBBBh:mm" gives a single AP rather than four. A letter with
  // no counterpart, such as E, is quoted to print as itself, and text already in quotes stays
  // untouched.
  const Case cases[] = {
      {"Bh:mm:ss [t]", "APh:mm:ss [t]"},
      {"BBBBh:mm", "APh:mm"},
      {"h:mm b", "h:mm AP"},
      {"'Klock' H.mm", "'Klock' H.mm"},
      {"H 'o''clock' E", "H 'o''clock' 'E'"},
      {"yyyy/M/d", "yyyy/M/d"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fillableFormat(QLatin1String(c.format)), QLatin1String(c.fillable)) << c.format;
}

TEST(FeedbackMailTest, MarkersInAPathAreNotFilledIn) {
  // Were the body filled by chained arg() calls, the %1 inside the path would take the next value,
  // here the size. The size -1 is also what fileSizeOf gives for a missing file.
  FeedbackInfo info = sampleInfo(QStringLiteral("/opt/100%1 sure/%2.bin"));
  info.executableSize = -1;
  EXPECT_TRUE(feedbackBody(info).contains(
      QStringLiteral("App : /opt/100%1 sure/%2.bin (Size : -1)\r\nOS : ")));
}

TEST(FeedbackMailTest, LinkDecodesToTheExactSubjectAndBody) {
  struct Case {
    const char* name;
    QString path;
  };
  // Each path holds characters with a meaning of their own in a link. The text %0D%0A in a folder
  // name must come back as those six characters and not as a line break, so its percent signs need
  // encoding too.
  const Case cases[] = {
      {"spaces in folder names", QStringLiteral("/opt/Program Files/Quillmere/quillmere")},
      {"ampersand, hash and percent",
       QStringLiteral("/opt/Quill & Co/#1 100% sure/%0D%0A/quillmere")},
      {"would-be header fields", QStringLiteral("/tmp/x?cc=evil@example.com&bcc=a/quillmere")},
      {"plus and equals", QStringLiteral("/tmp/a+b=c;d/quillmere")},
      {"non-ASCII letters", QString::fromUtf8("/home/zo\xC3\xAB/\xC3\x9C"
                                              "bung/\xE6\x96\x87/app")},
      {"lone line breaks", QStringLiteral("/tmp/a\nb\rc/quillmere")},
  };
  const QString recipient = QStringLiteral("support@example.com");
  const QString subject =
      feedbackSubject(QStringLiteral("Quillmere"), QStringLiteral(" v1.00 Build 7"));
  for (const auto& c : cases) {
    const QString body = feedbackBody(sampleInfo(c.path));
    const QString link = feedbackMailLink(recipient, subject, body);
    const QByteArray ascii = link.toLatin1();
    EXPECT_EQ(QString::fromLatin1(ascii), link) << c.name << ": ASCII only";
    // Every body has spaces and line breaks, so these are put to the test in each case. The
    // failure text gives the character's code, such as 10 for a line feed, because the character
    // itself would not be readable.
    for (const char raw : {' ', '#', '\r', '\n', '"'})
      EXPECT_FALSE(ascii.contains(raw)) << c.name << ": raw " << int(raw);

    const MailParts parts = decode(ascii);
    EXPECT_FALSE(parts.hasFragment) << c.name;
    EXPECT_EQ(parts.fieldNames, (QStringList{QStringLiteral("Subject"), QStringLiteral("Body")}))
        << c.name;
    EXPECT_EQ(parts.recipient, recipient) << c.name;
    EXPECT_EQ(parts.subject, subject) << c.name;
    // Exact equality also shows that a lone line feed or carriage return in a path is not widened
    // to CR LF.
    EXPECT_EQ(parts.body, body) << c.name;
  }
}

TEST(FeedbackMailTest, LinkSpellsSpacesAndLineBreaksAsRfc6068Asks) {
  const QString link = feedbackMailLink(
      QStringLiteral("support@example.com"),
      feedbackSubject(QStringLiteral("Quillmere"), QStringLiteral(" v1.00 Build 7")),
      feedbackBody(sampleInfo(QStringLiteral("/q"))));
  // The two spaces before the version become %20%20, the five line breaks five times %0D%0A, and
  // the last %20%20 is the start of the 30 spaces.
  EXPECT_TRUE(link.startsWith(QStringLiteral(
      "mailto:support@example.com?Subject=Questions%20about%20Quillmere%20%20v1.00%20Build%207"
      "&Body=%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%20%20")))
      << qPrintable(link);
}

TEST(FeedbackMailTest, FileSizeByName) {
  test::TempTree tree;
  const QDir dir(QString::fromStdString(tree.root()));
  // The file is closed when the lambda returns, so its content is on disk before the size is asked
  // for.
  auto make = [&](const char* name, const QByteArray& content) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  };
  struct Case {
    const char* name;
    QString path;
    std::int32_t size;
  };
  // -1 means there is no such file, which keeps it apart from an empty file with 0. A folder
  // counts as 0, not as the size of its directory entry.
  const Case cases[] = {
      {"file with content", make("five.bin", "12345"), 5},
      {"empty file", make("empty.bin", ""), 0},
      {"name with spaces", make("a b & c.exe", "xy"), 2},
      {"missing file", dir.filePath(QStringLiteral("missing.exe")), -1},
      {"empty name", QString(), -1},
      {"folder", dir.path(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(fileSizeOf(c.path), c.size) << c.name;
}

TEST(FeedbackMailTest, SendingHandsTheLinkToTheDesktop) {
  test::FakeOpener desktop;
  sendFeedbackMail();
  // The link may arrive after sendFeedbackMail has returned, so the event loop runs until it is
  // there. Only then may the first entry be read.
  QTRY_COMPARE(desktop.links().size(), 1);
  const MailParts parts = decode(desktop.links()[0].toEncoded());
  EXPECT_EQ(parts.recipient, QString::fromUtf8(build::kSupportEmail));
  EXPECT_TRUE(parts.subject.startsWith(QStringLiteral("Questions about Quillmere ")))
      << qPrintable(parts.subject);

  const QString exe = QCoreApplication::applicationFilePath();
  EXPECT_TRUE(parts.body.startsWith(QStringLiteral("\r\n\r\n\r\n\r\n\r\n") +
                                    QString(30, QLatin1Char(' '))));
  // The two-argument arg() fills both markers in one pass, so a percent sign in the program's own
  // path does no harm.
  EXPECT_TRUE(parts.body.contains(
      QStringLiteral("App : %1 (Size : %2)\r\n").arg(exe, QString::number(QFileInfo(exe).size()))))
      << qPrintable(parts.body);
  EXPECT_TRUE(parts.body.endsWith(QStringLiteral("CharSet : ") + systemCharsetText() +
                                  QStringLiteral("\r\n")));
}

TEST(FeedbackMailTest, ALinkTheDesktopFailsToOpenIsReportedWithTheLink) {
  // The argument is the exit status the opener ends with; anything but 0 is a failure.
  test::FakeOpener failing(1);
  // Shared ownership keeps the string alive for the handler, whenever the box appears.
  auto shown = std::make_shared<QString>();
  test::whenModalShows<QMessageBox>([shown](QMessageBox* box) {
    *shown = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  sendFeedbackMail();
  QTRY_VERIFY(!shown->isEmpty());
  // The last line is the bare address, without the mailto scheme and the encoded body.
  EXPECT_TRUE(shown->endsWith(QLatin1Char('\n') + QString::fromUtf8(build::kSupportEmail)))
      << shown->toStdString();
}

}  // namespace
}  // namespace quillmere
