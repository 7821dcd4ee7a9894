// What code-table windows show and log: the boxes of a table without rows in edit mode, and the
// log-book row of a save that failed.
#include "trade_fixture.h"

using namespace tarvik;
using tarvik::test::TradeTest;

namespace {

class CodeTableTexts : public TradeTest {
protected:
    void drop(const QString& table)
    {
        db().execDirect(QStringLiteral("DROP TABLE ") + table
            + (db().engine() == db::Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
    }
};

} // namespace

TEST_F(CodeTableTexts, EmptyTablesAndFailedSaves)
{
    using Texte = QList<std::pair<const char*, const char*>>;
    struct Fall {
        const char* window;
        const char* table;
        // Edit mode on the table without rows of the client: the boxes as the window was made.
        Texte leer;
        // A new row whose table went away: the log-book entry ("": not tried).
        const char* eintrag;
    };
    const QList<Fall> faelle {
        { "frmZahlungsbedingungen", "Zahlungsbedingungen",
            { { "txtDaten(4)", "0" }, { "txtDaten(5)", "0" }, { "txtDaten(6)", "0" }, { "txtDaten(7)", "0" } }, "" },
        { "frmMahnstufen", "Mahnstufen", { { "txtDaten(4)", "0" }, { "txtDaten(5)", "0" }, { "txtDaten(6)", "0,00" } }, "" },
        { "frmEinkaufskonto", "Einkaufskonto", { { "txtDaten(4)", "0" }, { "txtDaten(5)", "0" }, { "txtDaten(6)", "0" } }, "" },
        { "frmErloeskonto", "Erloeskonten", { { "txtDaten(4)", "0" }, { "txtDaten(5)", "0" }, { "txtDaten(6)", "0" } }, "" },
        { "frmWaehrungen", "Waehrungen", { { "txtDaten(3)", "1" }, { "txtDaten(4)", "1" } }, "" },
        { "frmMengeneinheiten", "Mengeneinheiten", { { "txtDaten(3)", "0.00" } }, "" },
        { "frmPackmittel", "Packmittel",
            { { "txtDaten(4)", "0,00" }, { "txtDaten(5)", "0,00" }, { "txtDaten(6)", "0,00" }, { "txtDaten(7)", "0,00" },
                { "txtDaten(8)", "0,00" }, { "txtDaten(9)", "0,00" }, { "txtDaten(10)", "0,00" } },
            "" },
        { "frmVerpackungsarten", "Verpackungsarten",
            { { "txtDaten(4)", "0,00" }, { "txtDaten(5)", "0,00" }, { "txtDaten(6)", "0,00" }, { "txtDaten(7)", "0,00" },
                { "txtDaten(8)", "0,00" }, { "txtDaten(9)", "0,00" } },
            "" },
        { "frmDisposition", "Dispositionsschluessel", {}, "Fehler beim Speichern der Dispositionsschluessel" },
        { "frmArtikelgruppen", "Artikelgruppen", {}, "Fehler beim Speichern der Artikelgruppen" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.window);
        const QString name = QString::fromLatin1(f.window);
        const QString table = QString::fromLatin1(f.table);
        if (!f.leer.isEmpty()) {
            // Client company 2 has no rows; those of client 1 are not its.
            ASSERT_EQ(
                db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE Mandant = 2")).toInt(), 0);
            session.lngMandant = 2;
            // Create mode empties the boxes first, as a further opening in edit mode must not show that.
            open(name, true);
            for (const auto& [box, text] : f.leer)
                type(QString::fromLatin1(box), QStringLiteral("42"));
            window->Aufruf(false);
            EXPECT_FALSE(window->zeigtDatensatz());
            for (const auto& [box, text] : f.leer)
                EXPECT_EQ(this->text(QString::fromLatin1(box)), QString::fromUtf8(text)) << box;
            // A window made in edit mode starts so too.
            open(name, false);
            for (const auto& [box, text] : f.leer)
                EXPECT_EQ(this->text(QString::fromLatin1(box)), QString::fromUtf8(text)) << box << " at first opening";
            // Create mode clears them (the dunning window puts its presets in again).
            open(name, true);
            if (name != QLatin1String("frmMahnstufen")) {
                for (const auto& [box, text] : f.leer)
                    EXPECT_EQ(this->text(QString::fromLatin1(box)), QString()) << box << " in create mode";
            }
            session.lngMandant = 1;
        }
        if (*f.eintrag) {
            open(name, true);
            shownMessages();
            type(QStringLiteral("txtDaten(1)"), QStringLiteral("Lagerware"));
            const qint64 vorher = logRows();
            drop(table);
            function(QStringLiteral("1"));
            const QStringList shown = shownMessages();
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_EQ(shown.last(), critical(3));
            ASSERT_EQ(logRows(), vorher + 1);
            const db::RowSet log = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch"));
            EXPECT_EQ(
                log.row(log.size() - 1).text(QStringLiteral("Funktion")), QStringLiteral("DatenAnlegenBearbeiten aus: ") + name);
            EXPECT_EQ(log.row(log.size() - 1).text(QStringLiteral("Eintrag")), QString::fromUtf8(f.eintrag));
        }
    }
}
