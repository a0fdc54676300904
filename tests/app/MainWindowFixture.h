#pragma once

#include "../settings/TempSettingsHome.h"
#include "../support/ModalDriver.h"
#include "../support/TempQtSettings.h"
#include "app/Unit1.h"
#include "controls/ButtonEdit.h"
#include "controls/LabeledButtonEdit.h"
#include "settings/PreferencesMgr.h"
#include "settings/uRCLanguage.h"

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
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace quillmere::testing {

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

// The real main window, shown in English, with a settings folder and a
// temporary tree of its own.
class MainWindowTest : public TempSettingsHome {
 protected:
  void SetUp() override {
    TempSettingsHome::SetUp();
    ASSERT_TRUE(Tree.isValid());
    // English, into a folder of the user's, as the window's design has it.
    WriteSettings("LanguageID=1\r\nSaveTotheSameDir=0\r\n");
    Open();
  }
  void TearDown() override {
    ExpectNoPendingModals();
    Window.reset();
    TempSettingsHome::TearDown();
  }

  // A new window started with these arguments, shown.
  void Open(const QStringList& arguments = {}) {
    Window.reset();
    SetLanguage(LanguageEnglish);
    Window = std::make_unique<TForm1>(arguments);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }

  // The settings file the window reads, and its "Preferences" lines.
  static std::string SettingsFile() { return TPreferencesMgr().IniFileName; }
  static void WriteSettings(const std::string& keys) {
    WriteAll(SettingsFile(), "[Preferences]\r\n" + keys);
  }

  template <typename T>
  T* Find(const char* name) const {
    T* widget = Window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QAbstractButton* Button(const char* name) const { return Find<QAbstractButton>(name); }
  TlmButtonEdit* Destination() const { return Find<TlmButtonEdit>("lmButtonEditOut"); }
  TlmLabeledButtonEdit* SourceFolder() const {
    return Find<TlmLabeledButtonEdit>("lmLabeledButtonEditIn");
  }
  QString Percentage() const { return Find<QLabel>("LabelPencentage")->text(); }

  // Radio buttons and check boxes are clicked on their indicator, since a
  // layout may make them much wider than their caption.
  static void Click(QAbstractButton* button) {
    const bool indicator = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      indicator ? QPoint(8, button->height() / 2) : button->rect().center());
  }

  void ClickTab(int index) const {
    QTabBar* bar = Find<QTabWidget>("PageControl1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }

  // Replaces the destination by typing, as a user would.
  void TypeDestination(const QString& text) const {
    TlmButtonEdit* edit = Destination();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(edit, text);
  }

  QString Path(const QString& relative) const { return QDir(Tree.path()).filePath(relative); }

  QString WritePage(const QString& relative, const char* text = kPage) const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
  }

  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Answers the next message box with `press`, keeping its text.
  static std::shared_ptr<QString> AnswerBox(QMessageBox::StandardButton press,
                                            std::function<void()> after = {}) {
    auto text = std::make_shared<QString>();
    WhenModalShows<QMessageBox>([text, press, after](QMessageBox* box) {
      *text = box->text();
      QTest::mouseClick(box->button(press), Qt::LeftButton);
      if (after) after();
    });
    return text;
  }

  QTemporaryDir Tree;
  std::unique_ptr<TForm1> Window;
};

}  // namespace quillmere::testing
