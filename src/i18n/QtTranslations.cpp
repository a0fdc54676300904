/*
 * Swaps the Qt translation installed in the application for the one that fits a language. A static
 * pointer owns the installed translator, so at most one from here is active at a time.
 */
#include "i18n/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace quillmere {

void installQtTranslations(Language language) {
  static std::unique_ptr<QTranslator> installed;
  if (!QCoreApplication::instance()) return;
  if (installed) {
    // The old one goes first, so English, or a translation that fails to load, leaves Qt's texts
    // untranslated.
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  const char* locale = language == Language::SimplifiedChinese    ? "zh_CN"
                       : language == Language::TraditionalChinese ? "zh_TW"
                                                                  : nullptr;
  if (!locale) return;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_") + QLatin1String(locale),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  QCoreApplication::installTranslator(translator.get());
  // The application does not take ownership, so the translator is kept alive here.
  installed = std::move(translator);
}

}  // namespace quillmere
