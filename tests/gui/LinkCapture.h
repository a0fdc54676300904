#pragma once

#include <QUrl>

#include <vector>

#include "gui/DesktopOpener.h"

namespace quillmere::test {

// Catches the links that would go to the desktop, for the life of the
// object; the desktop takes them, or refuses them all.
class LinkCapture {
 public:
  explicit LinkCapture(bool accept = true)
      : m_previous(setLinkOpenerForTesting([this, accept](const QUrl& url) {
          urls.push_back(url);
          return accept;
        })) {}
  ~LinkCapture() { setLinkOpenerForTesting(std::move(m_previous)); }
  LinkCapture(const LinkCapture&) = delete;
  LinkCapture& operator=(const LinkCapture&) = delete;

  std::vector<QUrl> urls;

 private:
  LinkOpener m_previous;
};

}  // namespace quillmere::test
