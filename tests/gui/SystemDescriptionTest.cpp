#include "gui/SystemDescription.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>

#include "i18n/SystemLanguage.h"
#include "support/QStringPrinter.h"

namespace quillmere {
namespace {

TEST(SystemDescriptionTest, DescribesTheRunningSystem) {
  EXPECT_FALSE(systemName().isEmpty());
  EXPECT_TRUE(systemVersionText().startsWith(QLatin1String("Linux ")))
      << qPrintable(systemVersionText());
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_GT(screenResolution().width(), 0);
  EXPECT_GT(screenResolution().height(), 0);
  // The locale's code set, as Linux names it, not a language number.
  EXPECT_FALSE(systemCharsetText().isEmpty());
  EXPECT_FALSE(systemCharsetText().front().isDigit()) << qPrintable(systemCharsetText());
}

}  // namespace
}  // namespace quillmere
