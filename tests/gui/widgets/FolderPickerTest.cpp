/*
 * Runs the real picker against scripted dialogs: each test arms a handler for the next modal
 * dialog, calls the picker, then checks the folder the dialog opened in, its new-folder button or
 * the returned string. The handler has to be armed before the picker is called, because the result
 * comes back only after the dialog has been answered. Existing folders come from a temporary tree
 * built anew for each test.
 */
#include "gui/widgets/FolderPicker.h"

#include "gui/FileNameText.h"

#include "support/FolderDialogDriver.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TempQtSettings.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <memory>

namespace quillmere {
namespace {

using test::whenModalShows;

struct PickerSeen {
  QString startFolder;
  bool newFolderButtonShown = false;
};

class FolderPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_site = QString::fromStdString(m_root.path("site"));
    ASSERT_TRUE(QDir().mkpath(m_site + QStringLiteral("/pages")));
    // The byte 0xff can't occur in UTF-8, so this folder is made with mkdir on the raw bytes;
    // m_raw then holds the text form that fileNameText gives such a name.
    const std::string raw = m_root.path("site/b\xff");
    ASSERT_EQ(::mkdir(raw.c_str(), 0777), 0);
    m_raw = fileNameText(raw);
  }
  void TearDown() override { test::expectNoPendingModals(); }

  // Opens the picker; choose empty cancels it, else picks that folder.
  QString pick(const QString& start, bool trailing, bool offerNewFolder, const QString& choose,
               PickerSeen* seen = nullptr) {
    whenModalShows<FolderDialog>([seen, choose](FolderDialog* dialog) {
      if (seen) {
        seen->startFolder = dialog->folder();
        seen->newFolderButtonShown = test::offersNewFolder(dialog);
      }
      if (choose.isEmpty()) {
        test::cancelFolderDialog(dialog);
      } else {
        test::chooseInFolderDialog(dialog, choose);
      }
    });
    // The braces take the new-folder flag before the trailing flag, the reverse of this helper's
    // own parameter order.
    return pickFolder(&m_owner, {start, offerNewFolder, trailing});
  }

  test::TempTree m_root;
  QString m_site;
  QString m_raw;
  QWidget m_owner;
};

TEST_F(FolderPickerTest, StartsAtTheGivenFolderOrTheNearestAboveOrAtTheRoot) {
  struct Case {
    const char* name;
    QString start;
    QString expected;
  };
  // Missing parts are stripped until a folder exists: for "/pages/a/b/" neither b nor a is there,
  // so the dialog opens in pages.
  const Case cases[] = {
      {"existing folder", m_site, m_site},
      {"trailing separator dropped", m_site + QLatin1Char('/'), m_site},
      {"missing folder: the one above", m_site + QStringLiteral("/none"), m_site},
      {"missing two levels down", m_site + QStringLiteral("/pages/a/b/"),
       m_site + QStringLiteral("/pages")},
      {"a file: its folder", m_site + QStringLiteral("/pages/a.htm"),
       m_site + QStringLiteral("/pages")},
      {"a name that is no UTF-8", m_raw, m_raw},
      {"missing below a name that is no UTF-8", m_raw + QStringLiteral("/none"), m_raw},
      {"relative: not the working folder", QStringLiteral("site"), pickerRoot()},
      {"empty", QString(), pickerRoot()},
      {"blanks only", QStringLiteral("   "), pickerRoot()},
  };
  for (const Case& c : cases) {
    PickerSeen seen;
    pick(c.start, false, true, QString(), &seen);
    EXPECT_EQ(seen.startFolder, QDir(c.expected).absolutePath()) << c.name;
  }
}

TEST_F(FolderPickerTest, NewFolderButtonOnlyWhenOffered) {
  PickerSeen shown;
  pick(m_site, false, true, QString(), &shown);
  EXPECT_TRUE(shown.newFolderButtonShown);
  PickerSeen hidden;
  pick(m_site, false, false, QString(), &hidden);
  EXPECT_FALSE(hidden.newFolderButtonShown);
}

TEST_F(FolderPickerTest, ReturnsTheChosenFolderOrNothingOnCancel) {
  const QString pages = m_site + QStringLiteral("/pages");
  EXPECT_EQ(pick(m_site, false, false, pages), pages);
  EXPECT_EQ(pick(m_site, true, false, pages), pages + QLatin1Char('/'));
  // The separator is added to a chosen folder only; a cancel stays empty even with trailing on, so
  // it can't be taken for "/".
  EXPECT_EQ(pick(m_site, true, false, QString()), QString());
  EXPECT_EQ(pick(m_site, false, true, QString()), QString());
}

}  // namespace
}  // namespace quillmere
