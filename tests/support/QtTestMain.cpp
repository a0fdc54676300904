// Runs GoogleTest inside a QApplication, so tests can make real widgets.
#include <gtest/gtest.h>
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Qt's checks (QTRY_VERIFY and the like) report to a test log that exists
// only under QTest's own runner, and a failed one merely returns from the
// test body: a test would pass. Made fatal, a failed check ends the program,
// which names the test it was in.
void endOnQtCheckFailure() {
  qputenv("QTEST_FATAL_FAIL", "1");
  std::set_terminate([] {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "\na Qt check failed in %s.%s, or the program was terminated\n",
                 test ? test->test_suite_name() : "?", test ? test->name() : "?");
    std::abort();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  endOnQtCheckFailure();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
