/*
 * Helpers shared by the tool windows: logging a failure, preparing a window, building a label and
 * running the two standard function-box entries. Vorbereiten catches its own exceptions and passes
 * them to Fehler, whereas StandardFunktion lets them through to its caller.
 */
#include "shell/tools/ToolSupport.h"

#include "core/Session.h"
#include "printing/modDokumentationErstellen.h"
#include "services/modFensterdarstellung.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "ui/Controls.h"
#include "ui/WorkingWindow.h"

#include <QDateTime>
#include <QLabel>

namespace tarvik::shell::tools {

void Fehler(ui::WorkingWindow& window, db::Database& db, const QString& funktion, const QString& eintrag, const std::exception& e)
{
    // aus turns the exception into the number and description that the log-book row stores beside
    // the caller's own text.
    const auto fehler = services::modLogbuch::Fehler::aus(e);
    Session& s = window.session();
    services::modLogbuch::LogbuchSchreiben(s, db, window.dialogs(), s.strComputer, QDateTime::currentDateTime(),
        funktion + QStringLiteral(" aus: ") + window.systemName(), eintrag, fehler.nummer, fehler.beschreibung, s.strAnwender,
        true, 0);
}

void Vorbereiten(ui::WorkingWindow& window, db::Database& db, const QString& eintrag)
{
    Session& s = window.session();
    try {
        // Hidden first, so the new title, position and language are not seen changing; nothing
        // here shows the window again, that is left to the caller.
        window.hide();
        window.setWindowTitle(services::modSprache::FormularTitel(s, db, window.systemName()));
        services::modFensterdarstellung::FensterZentrieren(s, window, true);
        services::modSprache::FormularUebersetzen(s, db, window, s.strSprache);
    } catch (const std::exception& e) {
        // All steps share one try: if reading the title fails, centring and translation are
        // skipped as well.
        Fehler(window, db, QStringLiteral("Aufruf"), eintrag, e);
    }
}

QLabel* Beschriftung(QWidget* parent, const QString& name, int index, const QString& text)
{
    auto* label = ui::makeControl<QLabel>(parent, name, index);
    label->setText(text);
    return label;
}

QStringList StandardWerkzeuge()
{
    return { QStringLiteral("1"), QStringLiteral("2") };
}

bool StandardFunktion(ui::WorkingWindow& window, db::Database& db, const QString& id)
{
    if (id == QLatin1String("1")) {
        printing::modDokumentationErstellen::FensterDokumentieren(window.session(), db, window.dialogs(), window, QString());
        return true;
    }
    if (id == QLatin1String("2")) {
        services::modSprache::BeschriftungenErfassen(window.session(), db, window.dialogs(), window);
        return true;
    }
    return false;
}

} // namespace tarvik::shell::tools
