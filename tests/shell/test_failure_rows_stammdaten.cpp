// The failure table's rows of this area: one per window and writing action, read from the
// window's description.
#include "test_failure_table.h"

namespace tarvik::test {

QList<Fehlerzeile> zeilenStammdaten()
{
    using services::frame::Integritaet;
    QList<Fehlerzeile> z;
    // The customer master: the shown customer's second telephone typed over, "Speichern".
    z.append({ "frmKundenstamm", "Speichern, geänderter Satz",
        { .log = { QStringLiteral("DatenAnlegenBearbeiten aus: frmKundenstamm|Fehler beim Speichern des Kundenstamm") },
            .nachLog = 4,
            .ohneLog = 4 },
        "Kunden", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyAdressenKunden"));
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(8)"), QStringLiteral("0421 555 0199"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    return z;
}

} // namespace tarvik::test
