// The window's choice of sealing and the preferences' choices of sealing and
// style protection, down to the pages written.
#include <QComboBox>

#include "MainWindowFixture.h"
#include "gui/PreferencesDialog.h"

namespace quillmere {
namespace {

// A handler, a remote preconnect and a style block in the body with a
// comment: each level of sealing and each style rule tells itself apart.
const char* const kLivelyPage =
    "<html><head><link rel=\"preconnect\" href=\"https://ads.example.com\">\r\n"
    "<style><!-- h1 { color: red } --></style></head>\r\n"
    "<body onload=\"track()\"><p>text</p>\r\n"
    "<style><!-- p { margin: 0 } --></style><!-- note -->\r\n"
    "</body></html>\r\n";

class SealingTest : public test::MainWindowTest {
 protected:
  QComboBox* sealing() const { return find<QComboBox>("sealingChoice"); }

  // Chooses an entry of a drop-down list with the keyboard, as a user does.
  static void choose(QComboBox* box, int index) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), index);
  }

  // Cleans the page into a folder of its own and returns what was written.
  QByteArray cleanInto(const QString& folder) {
    typeDestination(path(folder));
    runToEnd();
    return read(path(folder + QStringLiteral("/src/lively.htm")));
  }
};

TEST_F(SealingTest, TheWindowsChoiceSealsThePagesItWrites) {
  struct Case {
    const char* name;
    int choice;
    bool handlerKept, policyAdded, preconnectKept;
  };
  const Case cases[] = {
      {"as removed: the page as before", 0, true, false, true},
      {"sealed: nothing can run", 1, false, true, true},
      {"offline: nothing runs or loads", 2, false, true, false},
  };
  m_window->addSourceFiles({writePage(QStringLiteral("src/lively.htm"), kLivelyPage)});
  EXPECT_EQ(sealing()->currentIndex(), 0) << "off unless chosen";
  for (const Case& c : cases) {
    choose(sealing(), c.choice);
    const QByteArray page = cleanInto(QStringLiteral("out%1").arg(c.choice));
    ASSERT_FALSE(page.isEmpty()) << c.name;
    EXPECT_EQ(page.contains("onload="), c.handlerKept) << c.name << "\n" << page.toStdString();
    EXPECT_EQ(page.contains("Content-Security-Policy"), c.policyAdded) << c.name;
    EXPECT_EQ(page.contains("preconnect"), c.preconnectKept) << c.name;
    EXPECT_TRUE(page.contains("<p>text</p>")) << c.name;
  }
}

TEST_F(SealingTest, TheStoredLevelIsShownAndAnOlderFileMeansOff) {
  const struct {
    const char* stored;
    int shown;
  } cases[] = {
      {"", 0}, {"Sealing=sealed\r\n", 1}, {"Sealing=offline\r\n", 2}, {"Sealing=9\r\n", 0}};
  for (const auto& c : cases) {
    writeSettings("LanguageID=1\r\nSaveTotheSameDir=0\r\n" + std::string(c.stored));
    open();
    EXPECT_EQ(sealing()->currentIndex(), c.shown) << c.stored;
  }
}

TEST_F(SealingTest, ThePreferencesStoreSealingAndStyleProtection) {
  // A destination, so that OK can be pressed.
  writeSettings("LanguageID=1\r\nSaveTotheSameDir=1\r\n");
  open();
  test::whenModalShows<PreferencesDialog>([](PreferencesDialog* dialog) {
    choose(dialog->findChild<QComboBox*>(QStringLiteral("sealingChoice")), 2);
    choose(dialog->findChild<QComboBox*>(QStringLiteral("stylesChoice")), 1);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("okButton")),
                      Qt::LeftButton);
  });
  find<QAction>("preferencesAction")->trigger();
  const std::string stored = test::readFile(settingsFile());
  EXPECT_NE(stored.find("Sealing=offline"), std::string::npos) << stored;
  EXPECT_NE(stored.find("ProtectStyles=head"), std::string::npos) << stored;
  EXPECT_EQ(sealing()->currentIndex(), 2) << "the window takes the new default";
}

TEST_F(SealingTest, StyleProtectionFromThePreferencesReachesTheRun) {
  struct Case {
    const char* stored;
    bool bodyStyleKept;
  };
  const Case cases[] = {
      {"", true},  // every style block keeps its comments unless the earlier rule is chosen
      {"ProtectStyles=all\r\n", true},
      {"ProtectStyles=head\r\n", false},
  };
  int run = 0;
  for (const Case& c : cases) {
    writeSettings("LanguageID=1\r\nSaveTotheSameDir=0\r\n" + std::string(c.stored));
    open();
    m_window->addSourceFiles({writePage(QStringLiteral("src/lively.htm"), kLivelyPage)});
    click(removeChoice(2));
    const QByteArray page = cleanInto(QStringLiteral("styles%1").arg(run++));
    EXPECT_TRUE(page.contains("<!-- h1 { color: red } -->")) << c.stored;
    EXPECT_EQ(page.contains("<!-- p { margin: 0 } -->"), c.bodyStyleKept) << c.stored;
    EXPECT_FALSE(page.contains("<!-- note -->")) << c.stored;
  }
}

}  // namespace
}  // namespace quillmere
