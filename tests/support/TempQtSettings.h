#pragma once

#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace quillmere::test {

// Points every per-user QSettings file (Qt's own file-dialog state among them)
// at a temporary folder for the whole test program, so running a test binary
// by hand never writes into the user's config folder.
class TempQtSettings : public ::testing::Environment {
 public:
  void SetUp() override {
    Folder = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(Folder->isValid());
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, Folder->path());
  }
  void TearDown() override { Folder.reset(); }

 private:
  std::unique_ptr<QTemporaryDir> Folder;
};

inline ::testing::Environment* const kTempQtSettings =
    ::testing::AddGlobalTestEnvironment(new TempQtSettings);

}  // namespace quillmere::test
