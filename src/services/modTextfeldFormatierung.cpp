#include "services/modTextfeldFormatierung.h"

#include "services/modLogbuch.h"
#include "ui/Feldfokus.h"
#include "ui/TextBase.h"

#include <QLineEdit>
#include <QLocale>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace tarvik::services::modTextfeldFormatierung {

namespace {
// Numbers at or below this value count as negative; smaller amounts are rounding dust.
constexpr double kNegativeLimit = -0.00001;

bool parseNumber(const QString& text, double& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    value = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(value); // "inf" and "nan" are no amounts
}
} // namespace

Zahlpruefung ZahlPruefenText(const QString& text)
{
    if (text.isEmpty())
        return Zahlpruefung::Leer;
    double value = 0;
    if (!parseNumber(text, value))
        return Zahlpruefung::KeineZahl;
    return value <= kNegativeLimit ? Zahlpruefung::Negativ : Zahlpruefung::Zahl;
}

bool ZahlPruefen(const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& box)
{
    const Zahlpruefung result = ZahlPruefenText(box.property("text").toString());
    switch (result) {
    case Zahlpruefung::Zahl:
        return true;
    case Zahlpruefung::Leer:
        return false;
    case Zahlpruefung::KeineZahl:
    case Zahlpruefung::Negativ:
        break;
    }
    EingabeFehlerMelden(session, db, dialogs, box, result == Zahlpruefung::KeineZahl ? 15 : 22);
    return false;
}

void EingabeFehlerMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& box, qint32 nummer)
{
    const QString beschriftung = ui::feldBeschriftung(&box);
    const QString meldung = modLogbuch::Meldung(session, db, nummer);
    dialogs.message(beschriftung.isEmpty() ? meldung : beschriftung + QStringLiteral(": ") + meldung, ui::Icon::Critical);
    // The entry stays, selected, so that the person corrects it rather than types it again.
    ui::feldZeigen(&box);
    if (auto* text = qobject_cast<ui::TextBase*>(&box))
        text->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(&box))
        line->selectAll();
}

} // namespace tarvik::services::modTextfeldFormatierung
