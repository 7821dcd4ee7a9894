// The tables of the test document window: its kind, and its tables and view made in a test
// database.
#include "db/Database.h"
#include "frmTestBeleg.h"

namespace tarvik::test {

// The kind is a function-local static: it is built once, on the first call, and every caller gets
// a reference to that one object, valid until the program ends.
const services::document::Belegart& frmTestBeleg::Belegart()
{
    static const services::document::Belegart art { QStringLiteral("TestBelegKopf"), QStringLiteral("BelegNr"),
        QStringLiteral("BelegJahr"), QStringLiteral("StandortID"), QStringLiteral("KundenID"), 35, std::nullopt,
        QStringLiteral("Verkauf") };
    return art;
}

void frmTestBeleg::TabellenAnlegen(db::Database& db)
{
    // This fragment is spliced into the middle of the head's and the lines' column lists, so it
    // has to keep its trailing comma and space.
    const QString audit = QStringLiteral(
        "DatumAnlage TIMESTAMP, Anwender VARCHAR(50), DatumAenderung TIMESTAMP, AenderungsAnwender VARCHAR(50), ");
    // The head comes before the lines because their foreign key refers to it. StandortID is
    // checked against Standorte together with Mandant, while KundenID may be null and has no
    // foreign key. The status starts at 10 and the three totals at 0, so an insert may leave them
    // out.
    db.execDirect(QStringLiteral("CREATE TABLE TestBelegKopf (Mandant INTEGER NOT NULL, BelegNr BIGINT NOT NULL, "
                                 "BelegJahr INTEGER NOT NULL, StandortID INTEGER NOT NULL, KundenID INTEGER, "
                                 "Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10, Bemerkung VARCHAR(100), Kopftext TEXT, "
                                 "Nettobetrag NUMERIC(18,4) NOT NULL DEFAULT 0, Mwst NUMERIC(18,4) NOT NULL DEFAULT 0, "
                                 "Bruttobetrag NUMERIC(18,4) NOT NULL DEFAULT 0, BearbeitungVorher INTEGER, "
                                 "BearbeitungPersonalID INTEGER, BearbeitungAnwender VARCHAR(50), "
                                 "BearbeitungComputer VARCHAR(100), BearbeitungLoginID INTEGER, BearbeitungSeit TIMESTAMP, "
                                 "BearbeitungKennung VARCHAR(40), ")
        + audit
        + QStringLiteral("AenderungsgrundID INTEGER, PRIMARY KEY (Mandant, BelegNr, BelegJahr), "
                         "FOREIGN KEY (Mandant, StandortID) REFERENCES Standorte (Mandant, StandortID))"));
    // Position is part of the key, so one article may stand on several lines of a document. Preis,
    // ust, Gewicht and Nettobetrag may stay null; Menge and Rabatt fall back to 0. Nettobetrag
    // keeps two decimals here but four in the head.
    db.execDirect(QStringLiteral("CREATE TABLE TestBelegPosition (Mandant INTEGER NOT NULL, BelegNr BIGINT NOT NULL, "
                                 "BelegJahr INTEGER NOT NULL, Position INTEGER NOT NULL, ArtikelNr VARCHAR(50) NOT NULL, "
                                 "Menge NUMERIC(18,4) NOT NULL DEFAULT 0, Preis NUMERIC(18,4), PreisProeinheit NUMERIC(18,4), "
                                 "Rabatt NUMERIC(18,6) NOT NULL DEFAULT 0, ust NUMERIC(18,4), Gewicht NUMERIC(18,4), "
                                 "Nettobetrag NUMERIC(18,2), ReserviertJN SMALLINT NOT NULL DEFAULT 0, "
                                 "Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10, ")
        + audit
        + QStringLiteral("PRIMARY KEY (Mandant, BelegNr, BelegJahr, Position), "
                         "FOREIGN KEY (Mandant, BelegNr, BelegJahr) REFERENCES TestBelegKopf (Mandant, BelegNr, BelegJahr), "
                         "FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr))"));
    // One row for each document and Satz, with the amounts as whole numbers. No foreign key ties
    // these rows to the head, so deleting a head neither removes them nor is stopped by them.
    db.execDirect(
        QStringLiteral("CREATE TABLE TestBelegSteuersatz (Mandant INTEGER NOT NULL, BelegNr BIGINT NOT NULL, "
                       "BelegJahr INTEGER NOT NULL, Satz BIGINT NOT NULL, Netto BIGINT NOT NULL, "
                       "Gewicht BIGINT NOT NULL, Menge BIGINT NOT NULL, PRIMARY KEY (Mandant, BelegNr, BelegJahr, Satz))"));
    // The Bearbeitung columns of the head are left out of the view; code that needs them has to
    // read the table itself.
    db.execDirect(
        QStringLiteral("CREATE VIEW vw_TestBelegBearbeiten AS SELECT Mandant, BelegNr, BelegJahr, StandortID, KundenID, "
                       "Verarbeitungsstatus, Bemerkung, Kopftext, Nettobetrag, Mwst, Bruttobetrag, DatumAnlage, "
                       "Anwender, DatumAenderung, AenderungsAnwender, AenderungsgrundID FROM TestBelegKopf"));
    // Comes last, once the tables and the view exist, so that nothing remembered about the schema
    // dates from before them.
    db.forgetSchema();
}

} // namespace tarvik::test
