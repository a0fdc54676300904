#pragma once

#include <QUrl>
#include <vector>

#include "about/lmShellExecute.h"

namespace quillmere::testing {

// Catches what would go to the desktop, for the life of the object.
class UrlOpenerCapture {
 public:
  explicit UrlOpenerCapture(bool accept = true)
      : Previous(SetUrlOpener([this, accept](const QUrl& url) {
          Urls.push_back(url);
          return accept;
        })) {}
  ~UrlOpenerCapture() { SetUrlOpener(std::move(Previous)); }
  UrlOpenerCapture(const UrlOpenerCapture&) = delete;
  UrlOpenerCapture& operator=(const UrlOpenerCapture&) = delete;

  std::vector<QUrl> Urls;

 private:
  UrlOpener Previous;
};

}  // namespace quillmere::testing
