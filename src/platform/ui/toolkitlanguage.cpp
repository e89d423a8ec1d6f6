/*
 * Installs Qt's German texts in the running application; code 1 needs nothing, as Qt's built-in
 * texts are English.
 */
#include "platform/ui/toolkitlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool useToolkitLanguage(int sprache)
{
    if (sprache == 1)
        return true;
    // The application owns the translator, which must outlive this call because installTranslator
    // does not take it over.
    auto* texts = new QTranslator(QCoreApplication::instance());
    if (!texts->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    return QCoreApplication::installTranslator(texts);
}

} // namespace ui
