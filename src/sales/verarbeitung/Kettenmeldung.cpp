#include "sales/verarbeitung/Kettenmeldung.h"

#include "core/Session.h"
#include "services/modLogbuch.h"
#include "ui/Dialogs.h"

#include <QDateTime>

namespace tarvik::sales {

void KettenergebnisMelden(Session& s, db::Database& db, ui::Dialogs& dialogs, const modVerkauf::Ergebnis& r)
{
    if (r.ausgang == modVerkauf::Ausgang::Fehlgeschlagen && !r.funktion.isEmpty()) {
        if (!services::modLogbuch::LogbuchSchreiben(s, db, dialogs, s.strComputer, QDateTime::currentDateTime(), r.funktion,
                r.eintrag, 0, r.fehler, s.strAnwender, true, 0))
            services::modLogbuch::MeldungAnzeigen(s, db, dialogs, modVerkauf::Meldung::Fehler, ui::Icon::Critical);
    }
    for (const qint32 m : r.meldungen) {
        const bool info = m == modVerkauf::Meldung::TeilweiseReserviert || m == modVerkauf::Meldung::NichtsReserviert
            || m == modVerkauf::Meldung::SchonVerarbeitet;
        services::modLogbuch::MeldungAnzeigen(s, db, dialogs, m, info ? ui::Icon::Information : ui::Icon::Critical);
    }
}

} // namespace tarvik::sales
