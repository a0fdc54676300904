/*
 * Runs the folder picker as a real modal dialog and answers it from a callback. Pick registers the
 * callback before it calls SelectFolder, since that call returns only after the dialog has been
 * answered. The callback records the dialog's state if asked, then cancels or chooses a folder.
 * The tests work in a temporary tree holding site/pages, and TearDown checks that no registered
 * callback is still waiting.
 */
#include "../support/ModalDriver.h"
#include "../support/TempQtSettings.h"
#include "controls/lmPBSelectDir.h"

#include <gtest/gtest.h>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace quillmere {
namespace {

using testing::WhenModalShows;

// The flags start as false, so a dialog that never opened cannot satisfy a test that expects true.
struct PickerSeen {
  QString startFolder;
  bool newFolderButtonShown = false;
  bool onlyFolders = false;
};

class SelectFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Root.isValid());
    ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("site/pages")));
    Site = QDir(Root.path()).filePath(QStringLiteral("site"));
  }
  void TearDown() override { testing::ExpectNoPendingModals(); }

  // Opens the picker; choose empty cancels it, else picks that folder.
  QString Pick(const QString& initial, bool trailing, bool hideNewFolder, const QString& choose,
               PickerSeen* seen = nullptr) {
    // The callback holds a copy of the choice but only a pointer to the record, which has to live
    // until SelectFolder returns.
    WhenModalShows<QFileDialog>([seen, choose](QFileDialog* dialog) {
      if (seen) {
        seen->startFolder = dialog->directory().absolutePath();
        // Found by the object name Qt gives this button in its own widget dialog; a missing button
        // counts as not shown.
        auto* button = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        seen->newFolderButtonShown = button && button->isVisible() && button->isEnabled();
        seen->onlyFolders = dialog->fileMode() == QFileDialog::Directory;
      }
      auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      ASSERT_NE(box, nullptr);
      if (choose.isEmpty()) {
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
      } else {
        // Opens the parent and selects the folder by name: for site/pages the dialog goes to site
        // and selects pages.
        dialog->setDirectory(QFileInfo(choose).path());
        dialog->selectFile(QFileInfo(choose).fileName());
        QTest::mouseClick(box->button(QDialogButtonBox::Open), Qt::LeftButton);
      }
    });
    return SelectFolder(initial, trailing, &Owner, hideNewFolder);
  }

  QTemporaryDir Root;
  QString Site;
  QWidget Owner;
};

TEST_F(SelectFolderTest, StartsAtTheGivenFolderOrAtTheRoot) {
  struct Case {
    const char* name;
    QString initial;
    QString expected;
  };
  const Case cases[] = {
      {"existing folder", Site, Site},
      {"trailing separator dropped", Site + QLatin1Char('/'), Site},
      {"missing folder", Site + QStringLiteral("/none"), PickerRoot()},
      {"empty", QString(), PickerRoot()},
      {"blanks only", QStringLiteral("   "), PickerRoot()},
  };
  for (const Case& c : cases) {
    PickerSeen seen;
    // An empty choice cancels the dialog, as only its opening state matters here.
    Pick(c.initial, false, false, QString(), &seen);
    // Both sides go through absolutePath, so a different spelling of the same folder does not fail
    // the test.
    EXPECT_EQ(seen.startFolder, QDir(c.expected).absolutePath()) << c.name;
    EXPECT_TRUE(seen.onlyFolders) << c.name;
  }
}

TEST_F(SelectFolderTest, NewFolderButtonOnlyWhenNotHidden) {
  PickerSeen shown;
  Pick(Site, false, false, QString(), &shown);
  EXPECT_TRUE(shown.newFolderButtonShown);
  PickerSeen hidden;
  Pick(Site, false, true, QString(), &hidden);
  EXPECT_FALSE(hidden.newFolderButtonShown);
}

TEST_F(SelectFolderTest, ReturnsTheChosenFolderOrNothingOnCancel) {
  const QString pages = Site + QStringLiteral("/pages");
  EXPECT_EQ(Pick(Site, false, true, pages), QDir::toNativeSeparators(pages));
  EXPECT_EQ(Pick(Site, true, true, pages), QDir::toNativeSeparators(pages) + QDir::separator());
  // Cancel gives an empty string even when a trailing separator is wanted; a lone separator would
  // read as the root folder.
  EXPECT_EQ(Pick(Site, true, true, QString()), QString());
  EXPECT_EQ(Pick(Site, false, false, QString()), QString());
}

}  // namespace
}  // namespace quillmere
