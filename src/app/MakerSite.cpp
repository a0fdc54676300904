/*
 * Joins the scheme and the build-time host, lower-casing only the host.
 */
#include "app/MakerSite.h"

namespace quillmere {

QString MakerSiteAddress() {
  return QStringLiteral("http://") + QStringLiteral(QUILLMERE_WEB_HOST).toLower();
}

}  // namespace quillmere
