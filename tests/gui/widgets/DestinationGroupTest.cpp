/*
 * Checks the controls that decide where output goes: the same folder or one of the user's own,
 * with a path box, its picker button and a rebuild box. The fixture counts the group's changed
 * signal in m_changes, and the tests that use the count set it to zero before each action. A
 * picker is answered by a handler registered before the click that opens it, and TearDown checks
 * that no such handler is left over. The last test covers how a radio group treats an index it
 * does not have.
 */
#include "gui/widgets/DestinationGroup.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "gui/widgets/BrowseEdit.h"
#include "gui/widgets/RadioGroup.h"
#include "support/FolderDialogDriver.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TempQtSettings.h"
#include "support/TempTree.h"

namespace quillmere {
namespace {

class DestinationGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QObject::connect(&m_group, &DestinationGroup::changed, [this] { ++m_changes; });
    m_group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_group));
  }
  void TearDown() override { test::expectNoPendingModals(); }

  // The path box gives the answer, and the rebuild box and picker button must agree with it. A
  // mismatch fails the test but does not stop it, so the caller still gets a value.
  bool folderControlsEnabled() const {
    const bool edit = m_group.folderEdit()->isEnabled();
    EXPECT_EQ(m_group.rebuildBox()->isEnabled(), edit) << "enabled apart";
    EXPECT_EQ(m_group.folderEdit()->button()->isEnabled(), edit) << "enabled apart";
    return edit;
  }

  DestinationGroup m_group{305, 24};
  int m_changes = 0;
};

TEST_F(DestinationGroupTest, FolderControlsServeOnlyAFolderOfTheUsers) {
  EXPECT_TRUE(m_group.isSameFolderChosen());
  EXPECT_FALSE(folderControlsEnabled());
  m_group.ownFolderChoice()->click();
  EXPECT_FALSE(m_group.isSameFolderChosen());
  EXPECT_TRUE(folderControlsEnabled());
  m_group.setSameFolderChosen(true);
  EXPECT_FALSE(folderControlsEnabled());
}

TEST_F(DestinationGroupTest, ChangesAreToldButAClickOnTheChosenChoiceIsNot) {
  struct Step {
    const char* name;
    std::function<void(DestinationGroup&)> act;
    int changes;
  };
  // The steps run in this order on one group and build on each other. The first needs the initial
  // choice still in place; the second switches to the user's own folder, which enables the box
  // that the third types into.
  const Step steps[] = {
      {"the chosen choice clicked again",
       [](DestinationGroup& g) { g.sameFolderChoice()->click(); }, 0},
      {"the other choice", [](DestinationGroup& g) { g.ownFolderChoice()->click(); }, 1},
      {"a typed character", [](DestinationGroup& g) { QTest::keyClick(g.folderEdit(), Qt::Key_X); },
       1},
      {"the rebuild box", [](DestinationGroup& g) { g.rebuildBox()->click(); }, 0},
  };
  for (const Step& step : steps) {
    m_changes = 0;
    step.act(m_group);
    EXPECT_EQ(m_changes, step.changes) << step.name;
  }
}

TEST_F(DestinationGroupTest, ThePickerFillsTheBoxTrimmedOrLeavesItOnCancel) {
  test::TempTree tree;
  const QString out = QString::fromStdString(tree.path("out"));
  ASSERT_TRUE(QDir().mkpath(out));
  m_group.setSameFolderChosen(false);
  m_group.setTargetFolder(QStringLiteral("/before"));
  // Cancel goes first, while the box still holds "/before"; after a choice it would hold the
  // chosen folder instead.
  for (const bool choose : {false, true}) {
    auto offered = std::make_shared<bool>(false);
    // Registered before the click, since the dialog is answered while the click is being handled.
    // The result is therefore there for the checks that follow.
    test::whenModalShows<FolderDialog>([choose, out, offered](FolderDialog* dialog) {
      *offered = test::offersNewFolder(dialog);
      if (choose) {
        test::chooseInFolderDialog(dialog, out);
      } else {
        test::cancelFolderDialog(dialog);
      }
    });
    m_changes = 0;
    QTest::mouseClick(m_group.folderEdit()->button(), Qt::LeftButton);
    EXPECT_TRUE(*offered) << choose;
    EXPECT_EQ(m_group.targetFolder(), choose ? out : QStringLiteral("/before")) << choose;
    // At least one, not exactly one, as filling the box may tell of a change as well.
    EXPECT_GE(m_changes, 1) << "the owner re-evaluates after the picker, also on cancel";
  }
}

TEST(RadioGroupTest, AnIndexTheGroupLacksChecksTheFirstItem) {
  RadioGroup group({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  struct Case {
    int index;
    int checked;
  };
  for (const Case& c : {Case{2, 2}, Case{1, 1}, Case{3, 0}, Case{-1, 0}, Case{7, 0}}) {
    // Moves to another item first, so the result cannot be left over from before. Index 1 is
    // reached from 2; index 3 starts from 1 and must end at 0, not stay at 1.
    group.setCheckedIndex(c.index == 1 ? 2 : 1);
    group.setCheckedIndex(c.index);
    EXPECT_EQ(group.checkedIndex(), c.checked) << c.index;
  }
  // Items take their object names from the strings given to the group, counted from 0.
  EXPECT_EQ(group.item(1)->objectName(), QStringLiteral("b"));
}

}  // namespace
}  // namespace quillmere
