#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "gui/MainWindow.h"
#include "gui/RunController.h"
#include "gui/widgets/BrowseEdit.h"
#include "gui/widgets/LabeledBrowseEdit.h"
#include "i18n/Language.h"
#include "i18n/Text.h"
#include "settings/Preferences.h"
#include "support/Files.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TempHome.h"
#include "support/TempQtSettings.h"

namespace quillmere::test {

// A page with one script, one inline frame and two comments.
inline const char* const kPage =
    "<html><head>\r\n"
    "<script type=\"text/javascript\">var a = 1;</script>\r\n"
    "</head><body>\r\n"
    "<!-- one -->\r\n"
    "<p>text</p>\r\n"
    "<iframe src=\"ad.html\"></iframe>\r\n"
    "<!-- two -->\r\n"
    "</body></html>\r\n";

// The real main window, shown, with a home and settings folder and a
// temporary tree of its own.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // English, with results going into a folder of the user's rather than
    // beside their sources, which most tests start from.
    writeSettings("LanguageID=1\r\nSaveTotheSameDir=0\r\n");
    open();
  }
  void TearDown() override {
    expectNoPendingModals();
    m_window.reset();
  }

  // A new window started with these arguments, shown.
  void open(const QStringList& arguments = {}) {
    m_window.reset();
    setLanguage(Language::English);
    m_window = std::make_unique<MainWindow>(CommandLine(arguments));
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
  }

  // The settings file the window reads, and its "Preferences" lines.
  static std::string settingsFile() { return Preferences().fileName(); }
  static void writeSettings(const std::string& keys) {
    writeFile(settingsFile(), "[Preferences]\r\n" + keys);
  }

  template <typename T>
  T* find(const char* name) const {
    T* widget = m_window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QAbstractButton* button(const char* name) const { return find<QAbstractButton>(name); }
  BrowseEdit* destination() const { return find<BrowseEdit>("targetFolderEdit"); }
  LabeledBrowseEdit* sourceFolder() const { return find<LabeledBrowseEdit>("sourceFolderEdit"); }
  QString percentage() const { return find<QLabel>("percentageLabel")->text(); }
  // The remove options in their order on screen.
  QRadioButton* removeChoice(int index) const {
    const char* names[] = {"removeScriptsChoice", "removeIFramesChoice", "removeCommentsChoice",
                           "removeAllChoice"};
    return find<QRadioButton>(names[index]);
  }
  int checkedRemoveChoice() const {
    for (int i = 0; i < 4; ++i)
      if (removeChoice(i)->isChecked()) return i;
    return -1;
  }

  // Radio buttons and check boxes are clicked on their indicator, since a
  // layout may make them much wider than their caption.
  static void click(QAbstractButton* button) {
    const bool indicator = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      indicator ? QPoint(8, button->height() / 2) : button->rect().center());
  }

  void clickTab(int index) const {
    QTabBar* bar = find<QTabWidget>("sourceTabs")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }

  // Waits until the run the window has going has ended.
  void waitForRunEnd() const { QTRY_VERIFY_WITH_TIMEOUT(!m_window->isRunActive(), 30000); }
  // Presses Start and waits for the run to end.
  void runToEnd() const {
    click(button("startButton"));
    waitForRunEnd();
  }

  // Replaces the destination by typing, as a user would.
  void typeDestination(const QString& text) const {
    BrowseEdit* edit = destination();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(edit, text);
  }

  QString path(const QString& relative) const {
    return QString::fromStdString(m_tree.path(relative.toStdString()));
  }

  QString writePage(const QString& relative, const char* text = kPage) const {
    const QString file = path(relative);
    writeFile(file.toStdString(), text);
    return file;
  }

  static QByteArray read(const QString& path) {
    return QByteArray::fromStdString(readFile(path.toStdString()));
  }

  // Answers the next message box with `press`, keeping its text.
  static std::shared_ptr<QString> answerBox(QMessageBox::StandardButton press,
                                            std::function<void()> after = {}) {
    auto text = std::make_shared<QString>();
    whenModalShows<QMessageBox>([text, press, after](QMessageBox* box) {
      *text = box->text();
      QTest::mouseClick(box->button(press), Qt::LeftButton);
      if (after) after();
    });
    return text;
  }

  TempHome m_home;
  TempTree m_tree;
  std::unique_ptr<MainWindow> m_window;
};

}  // namespace quillmere::test
