#include "services/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "services/modVerarbeitungsstatus.h"

namespace tarvik::services {

void registerProcedures(db::ProcedureRegistry& registry)
{
    const QString owner = QStringLiteral("services");

    // A message by number, one text column per language code.
    registry.add(owner, QStringLiteral("zrp_Meldung"), { { QStringLiteral("@Nummer"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT * FROM Meldungen WHERE Nummer = ?"), { p.integer(QStringLiteral("Nummer")) });
        });

    // One log-book row. Written in a unit of work of its own; called while another unit is open
    // on the connection it becomes part of that one. An entry is never refused for its values:
    // texts are shortened to their columns, a value not of its kind is stored as Null.
    const auto logged = [](const char* name, QMetaType::Type type, const char* column) {
        return db::ParamDecl { QLatin1String(name), type, db::kNullDefault, QLatin1String(column), true };
    };
    registry.add(owner, QStringLiteral("zrp_Logbuch"),
        { logged("@Computer", QMetaType::QString, "Logbuch.Computer"), logged("@Datum", QMetaType::QDateTime, ""),
            logged("@Funktion", QMetaType::QString, "Logbuch.Funktion"),
            logged("@Eintrag", QMetaType::QString, "Logbuch.Eintrag"), logged("@ErrNummer", QMetaType::Int, ""),
            logged("@ErrDescription", QMetaType::QString, "Logbuch.ErrDescription"),
            logged("@Anwender", QMetaType::QString, "Logbuch.Anwender") },
        [](db::Database& db, const db::Params& p) {
            QDateTime when = p.date(QStringLiteral("Datum"));
            if (!when.isValid())
                when = QDateTime::currentDateTime();
            db::UnitOfWork unit(db);
            unit.exec(QStringLiteral("INSERT INTO Logbuch (Computer, Datum, Funktion, Eintrag, ErrNummer, "
                                     "ErrDescription, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                { p.value(QStringLiteral("Computer")), when, p.value(QStringLiteral("Funktion")),
                    p.value(QStringLiteral("Eintrag")), p.value(QStringLiteral("ErrNummer")),
                    p.value(QStringLiteral("ErrDescription")), p.value(QStringLiteral("Anwender")) });
            unit.commit();
            return db::RowSet();
        });

    // The entries of a function box kind, in their order.
    registry.add(owner, QStringLiteral("zrp_Funktionsbox"),
        { { QStringLiteral("@Art"), QMetaType::Short, {}, QStringLiteral("Funktionsbox.Art") } },
        [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT * FROM Funktionsbox WHERE Art = ? ORDER BY Reihenfolge, ID"),
                { p.integer(QStringLiteral("Art")) });
        });

    modVerarbeitungsstatus::registerProcedures(registry, owner);
}

} // namespace tarvik::services
