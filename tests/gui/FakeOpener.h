#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/Files.h"
#include "support/TempTree.h"

namespace quillmere::test {

// A desktop opener (xdg-open) of the test's own, first on PATH for the life
// of the object: it notes every link it is given and exits with the status
// asked for, telling why on standard error when that is not 0.
class FakeOpener {
 public:
  explicit FakeOpener(int exitStatus = 0, const std::string& complaint = {})
      : m_log(m_tree.path("opened")) {
    const std::string script = m_tree.path("bin/xdg-open");
    writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + m_log + "'\n" +
                          (complaint.empty() ? "" : "echo '" + complaint + "' >&2\n") + "exit " +
                          std::to_string(exitStatus) + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    if (const char* path = std::getenv("PATH")) m_oldPath = path;
    const std::string path = m_tree.path("bin") + (m_oldPath ? ":" + *m_oldPath : "");
    ::setenv("PATH", path.c_str(), 1);
  }
  ~FakeOpener() {
    if (m_oldPath)
      ::setenv("PATH", m_oldPath->c_str(), 1);
    else
      ::unsetenv("PATH");
  }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // The links given so far, in their order.
  QList<QUrl> links() const {
    QList<QUrl> links;
    for (const QByteArray& line : QByteArray::fromStdString(readFile(m_log)).split('\n'))
      if (!line.isEmpty()) links << QUrl::fromEncoded(line);
    return links;
  }

  // Every opener started has ended and its end has been dealt with (an opener
  // is a process of the application's until then).
  static bool allHandled() {
    return qApp->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).isEmpty();
  }

 private:
  TempTree m_tree;
  std::string m_log;
  std::optional<std::string> m_oldPath;
};

}  // namespace quillmere::test
