/*
 * Builds web and mail addresses from the build settings, each longer one extending a shorter one.
 */
#include "gui/WebAddresses.h"

#include "gui/BuildConfig.h"

namespace quillmere {

namespace {

QString languageFolder(Language language) {
  switch (language) {
    case Language::SimplifiedChinese:
      return QStringLiteral("/cn/");
    case Language::TraditionalChinese:
      return QStringLiteral("/big5/");
    // Automatic is not resolved to a language here; it gets the root, as English does.
    case Language::Automatic:
    case Language::English:
      break;
  }
  return QStringLiteral("/");
}

}  // namespace

QString mainSiteAddress() {
  return QStringLiteral("http://") + QString::fromUtf8(build::kWebHost).toLower();
}

QString websiteAddress(Language language) {
  // The folder brings both slashes, so the host needs none and productsAddress can append its page
  // directly: "/cn/" becomes "/cn/products.html".
  return mainSiteAddress() + languageFolder(language);
}

QString productsAddress(Language language) {
  return websiteAddress(language) + QStringLiteral("products.html");
}

QString supportEmailAddress() {
  return QString::fromUtf8(build::kSupportEmail);
}

QString suggestionsMailLink() {
  return QStringLiteral("mailto:") + supportEmailAddress() +
         QStringLiteral("?subject=Suggestions about Quillmere");
}

}  // namespace quillmere
