/*
 * Builds each web address by extending a shorter one: host, then language folder, then page name.
 * A change to the host therefore reaches them all.
 */
#include "about/MakerAddresses.h"

#include "settings/uRCLanguage.h"

namespace quillmere {

namespace {

// The folder brings both slashes, as the host ends without one and page names are appended
// directly: Simplified Chinese gives /cn/products.html.
QString LanguageFolder(std::uint16_t textOffset) {
  if (textOffset == LanguageOffset(LanguageChineseSimp)) return QStringLiteral("/cn/");
  if (textOffset == LanguageOffset(LanguageChineseTrad)) return QStringLiteral("/big5/");
  return QStringLiteral("/");
}

}  // namespace

QString MainSiteAddress() {
  return QStringLiteral("http://") + QStringLiteral(QUILLMERE_WEB_HOST).toLower();
}

QString WebsiteAddress(std::uint16_t textOffset) {
  return MainSiteAddress() + LanguageFolder(textOffset);
}

QString ProductsAddress(std::uint16_t textOffset) {
  return WebsiteAddress(textOffset) + QStringLiteral("products.html");
}

QString SupportEmailAddress() {
  return QStringLiteral(QUILLMERE_SUPPORT_EMAIL);
}

QString SuggestionsMailLink() {
  return QStringLiteral("mailto:") + SupportEmailAddress() +
         QStringLiteral("?subject=Suggestions about Quillmere");
}

}  // namespace quillmere
