#pragma once

#include <gtest/gtest.h>
#include <QSettings>

#include <memory>

#include "support/TempTree.h"

namespace quillmere::test {

// Points every per-user QSettings file (Qt's own file-dialog state among them)
// at a temporary folder for the whole test program, so running a test binary
// by hand never writes into the user's config folder.
class TempQtSettings : public ::testing::Environment {
 public:
  void SetUp() override {
    m_folder = std::make_unique<TempTree>();
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(m_folder->root()));
  }
  void TearDown() override { m_folder.reset(); }

 private:
  std::unique_ptr<TempTree> m_folder;
};

inline ::testing::Environment* const kTempQtSettings =
    ::testing::AddGlobalTestEnvironment(new TempQtSettings);

}  // namespace quillmere::test
