/*
 * Swaps the application's single Qt translator, held by a static pointer because installing one
 * does not transfer ownership.
 */
#include "ui/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace tarvik::ui {

bool useQtTexts(bool german)
{
    static std::unique_ptr<QTranslator> current;
    // Removed before the new one is loaded, so a failed load leaves neither language's translator
    // from here installed.
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    const QLocale locale(german ? QLocale::German : QLocale::English, german ? QLocale::Germany : QLocale::UnitedKingdom);
    if (!translator->load(
            locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}

} // namespace tarvik::ui
