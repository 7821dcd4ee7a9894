// How every code-table window tells a failed save and a failed deletion: each window and writing
// action driven into failure three ways (the database refuses the row, a refusal by its rules,
// the log book refuses too), and what it shows and logs compared with what its table says. The
// table is read from the windows' descriptions; the windows' declared profiles are compared with
// it as well.
#include "CodeTableFixture.h"
#include "code_table_cases.h"
#include "codetables/Windows.h"
#include "services/frame/WindowSettings.h"
#include "support/Stoerungen.h"

#include <gtest/gtest.h>

using namespace tarvik;
using services::frame::Fehlerprofil;
using services::frame::Integritaet;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

enum class Aktion { Neu, Aenderung, Loeschen };
enum class Stoerung {
    Datenbank, // a trigger refuses the row
    Integritaet, // a refusal by the database's rules: a new row's drawn key held by another row
    LogbuchAuch, // the row refused, and the log book refuses its row too
};

const char* name(Aktion a)
{
    return a == Aktion::Neu ? "new row" : a == Aktion::Aenderung ? "changed row" : "deletion";
}
const char* name(Stoerung s)
{
    return s == Stoerung::Datenbank ? "database refuses" : s == Stoerung::Integritaet ? "integrity" : "log book refuses too";
}

// What a window's description says of its failed save: the log-book entry, whether the log
// writer shows its detailed box, and whether a message follows a written log-book row.
struct Lesart {
    const char* window;
    const char* eintrag;
    bool box;
    bool meldungNachLog = true;
};

// The member blocks of the code-table windows. The template's save tests for no refusal by the
// database's rules: a drawn key another row holds fails as any other error does.
const QList<Lesart>& lesarten()
{
    static const QList<Lesart> all {
        // general, partner and organisation tables
        { "frmAnreden", "Fehler beim Speichern der Anreden", true },
        { "frmAbteilungen", "Fehler beim Speichern der Abteilung", false },
        { "frmAenderungsgruende", "Fehler beim Speichern der Änderungsgründe", true },
        { "frmAnwendergruppen", "Fehler beim Speichern der Anwendergruppen", false },
        { "frmPersonalgruppen", "Fehler beim Speichern der Peronalgruppen", false },
        { "frmSperrgruende", "Fehler beim Speichern der Sperrgründe", false },
        { "frmBranchen", "Fehler beim Speichern der Branchen", false },
        { "frmVerband", "Fehler beim Speichern der Verbände", false },
        { "frmKundengruppen", "Fehler beim Speichern der Kundengruppen", false },
        { "frmLieferantengruppen", "Fehler beim Speichern der Lieferantengruppe", true },
        // order types, document texts
        { "frmAuftragsarten", "Fehler beim Speichern der Auftragsarten", true },
        { "frmSondertexte", "Fehler beim Speichern der Sondertexte", false },
        { "frmKopfFusstexte", "Fehler beim Speichern der Kopf und Fusstexte", false },
        // sales and purchasing: the delivery-date texts show no message once the row is written
        { "frmLiefertermintexte", "Fehler beim Speichern der Liefertermintexte", true, false },
        { "frmBestellarten", "Fehler beim Speichern der Bestellarten", true },
        { "frmRechnungsarten", "Fehler beim Speichern der Sammelrechnungsarten", false },
        { "frmVerkaufsgruppen", "Fehler beim Speichern der Verkaufsgruppen", false },
        { "frmVersandarten", "Fehler beim Speichern der Versandarten", false },
        // payment, currency, tax and accounts
        { "frmZahlungsbedingungen", "Fehler beim Speichern der Zahlungsbedingungen", false },
        { "frmMahnstufen", "Fehler beim Speichern der Mahnstufen", true },
        { "frmZahlungsarten", "Fehler beim Speichern der Zahlungsart", false },
        { "frmWaehrungen", "Fehler beim Speichern der Waehrungen", false },
        { "frmUST", "Fehler beim Speichern der Umsatzsteuer", false },
        { "frmEinkaufskonto", "Fehler beim Speichern der Einkaufskonto", true },
        { "frmErloeskonto", "Fehler beim Speichern der Erloeskonto", true },
        { "frmKostenarten", "Fehler beim Speichern der Kostenarten", true },
        { "frmKostenstellen", "Fehler beim Speichern der Kostenstellen", true },
        // countries, postcodes and banks
        { "frmLaender", "Fehler beim Speichern der Länder", true },
        { "frmPostleitzahlen", "Fehler beim Speichern der Postleitzahl", true },
        { "frmBanken", "Fehler beim Speichern der Bankleitzahlen", true },
        // units, languages and delivery terms
        { "frmMengeneinheiten", "Fehler beim Speichern der Mengeneinheiten", false },
        { "frmPreiseinheiten", "Fehler beim Speichern der Preiseinheiten", false },
        { "frmNenneinheiten", "Fehler beim Speichern der Nenneinheiten", false },
        { "frmSprachen", "Fehler beim Speichern der Sprachen", false },
        { "frmLieferbedingungen", "Fehler beim Speichern der Lieferbedingungen", false },
        // goods and warehouse groups
        { "frmWarenklassen", "Fehler beim Speichern der Warenklassen", false },
        { "frmWarenhauptgruppen", "Fehler beim Speichern der Warenhauptgruppen", false },
        { "frmWarenuntergruppen", "Fehler beim Speichern der Warenuntergruppen", false },
        { "frmLagerklassen", "Fehler beim Speichern der Lagerklassen", false },
        { "frmLagerhauptgruppen", "Fehler beim Speichern der Lagerhauptgruppen", false },
        { "frmLageruntergruppen", "Fehler beim Speichern der Lageruntergruppen", false },
        // article tables
        { "frmArtikelgruppen", "Fehler beim Speichern der Artikelgruppen", true },
        { "frmDisposition", "Fehler beim Speichern der Dispositionsschluessel", true },
        { "frmStuecklistenarten", "Fehler beim Speichern der Stücklistenarten", false },
        { "frmDarreichungsform", "Fehler beim Speichern der Darreichungsformen", true },
        // dangerous goods
        { "frmGefahrstoffkennzeichen", "Fehler beim Speichern der Gefahrstoffe", false },
        { "frmGefahrgutkennzeichen", "Fehler beim Speichern der Gefahrgutkennzeichen", false },
        { "frmGGVSVerpackungen", "Fehler beim Speichern der GGVSVerpackung", false },
        { "frmSondervorschriften", "Fehler beim Speichern der Sondervorschriften", false },
        // packing
        { "frmPackmittel", "Fehler beim Speichern der Packmittel", false },
        { "frmVerpackungsarten", "Fehler beim Speichern der Verpackungsarten", false },
        { "frmTransportarten", "Fehler beim Speichern der Transportarten", true },
    };
    return all;
}

// What a failed action shows and logs: the boxes in order ("box" the log writer's detailed box,
// "14" its own failure box, else the message's number) and the log-book rows ("function|entry").
struct Gesehen {
    QStringList meldungen;
    QStringList logbuch;
    bool operator==(const Gesehen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Gesehen& g)
{
    return os << "messages [" << g.meldungen.join(u',').toStdString() << "] log [" << g.logbuch.join(u';').toStdString() << "]";
}

// The template's failure handling: a failed save writes its log-book row (with the member's box),
// then message 3 (new row) or 4 (change) whether or not the row could be written; a failed
// deletion is the deletion service's (28 for a refusal by the database's rules, else its log-book
// row with the box and message 5).
Gesehen erwartet(const Lesart& l, Aktion a, Stoerung s)
{
    Gesehen g;
    if (a == Aktion::Loeschen) {
        if (s == Stoerung::Integritaet)
            return { { QStringLiteral("28") }, {} };
        if (s == Stoerung::LogbuchAuch)
            return { { QStringLiteral("14"), QStringLiteral("5") }, {} };
        return { { QStringLiteral("box"), QStringLiteral("5") },
            { QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes") } };
    }
    const QString nummer = a == Aktion::Neu ? QStringLiteral("3") : QStringLiteral("4");
    if (s == Stoerung::LogbuchAuch)
        return { { QStringLiteral("14"), nummer }, {} };
    if (l.box)
        g.meldungen.append(QStringLiteral("box"));
    if (l.meldungNachLog)
        g.meldungen.append(nummer);
    g.logbuch.append(QStringLiteral("DatenAnlegenBearbeiten aus: ") + q(l.window) + u'|' + q(l.eintrag));
    return g;
}

class FailureProfiles : public test::CodeTableTest {
protected:
    FailureProfiles() { mandantAnlegen(); }

    // Opens the window; in edit mode on its last row (the one saved first, not a system row the
    // window keeps). Its mandatory fields filled.
    void oeffnen(const test::Window& w, bool anlegen)
    {
        show(codetables::createWindow(q(w.window), context()), q(w.window), anlegen);
        if (!anlegen)
            nav(3);
        for (const auto& [control, value] : w.mandatory) {
            if (q(control) == u"cmbPLZ")
                type(q(control), q(value));
            else
                set(q(control), q(value));
        }
    }
    QStringList gezeigt() { return test::Boxen(dialogs, seen, session, db()); }
};

} // namespace

TEST_F(FailureProfiles, EveryCodeTableWindowAndActionFailsAsItsDescriptionSays)
{
    ASSERT_EQ(lesarten().size(), test::windows().size());
    for (const Lesart& l : lesarten()) {
        const test::Window* fall = nullptr;
        for (const test::Window& w : test::windows())
            if (q(w.window) == q(l.window))
                fall = &w;
        ASSERT_NE(fall, nullptr) << l.window;
        SCOPED_TRACE(l.window);
        for (const QString& sql : fall->prepare)
            exec(sql);
        // a row of the window's own, saved as a person saves it
        oeffnen(*fall, true);
        gezeigt();
        function(QStringLiteral("1"));
        ASSERT_EQ(gezeigt(), q(l.window) == u"frmPostleitzahlen" ? QStringList {} : QStringList { QStringLiteral("0") });
        const QString key = text(QStringLiteral("txtDaten(0)"));
        const QString table = q(fall->table);

        // the declared profiles
        const QList<services::frame::Aktionsprofil> profile = services::frame::Fehlerprofile(window->settings());
        ASSERT_GE(profile.size(), 2);
        EXPECT_EQ(profile.at(0).aktion, QStringLiteral("Speichern"));
        const Fehlerprofil& speichern = profile.at(0).profil;
        EXPECT_EQ(speichern.funktion, QStringLiteral("DatenAnlegenBearbeiten"));
        EXPECT_EQ(speichern.eintrag, q(l.eintrag));
        EXPECT_EQ(speichern.details, l.box);
        EXPECT_EQ(speichern.meldungMitLog, l.meldungNachLog ? Fehlerprofil::kNachArt : Fehlerprofil::kKeine);
        EXPECT_EQ(speichern.meldungOhneLog, Fehlerprofil::kNachArt);
        EXPECT_EQ(speichern.integritaet, Integritaet::AlsFehler) << "the template's save tests for no integrity refusal";
        EXPECT_EQ(profile.at(1).profil, services::frame::Loeschdienstprofil());
        window.reset();

        for (Aktion a : { Aktion::Neu, Aktion::Aenderung, Aktion::Loeschen }) {
            for (Stoerung s : { Stoerung::Datenbank, Stoerung::Integritaet, Stoerung::LogbuchAuch }) {
                SCOPED_TRACE(std::string(name(a)) + ", " + name(s));
                const QString event = a == Aktion::Neu ? QStringLiteral("INSERT")
                    : a == Aktion::Aenderung           ? QStringLiteral("UPDATE")
                                                       : QStringLiteral("DELETE");
                test::Stoerungen stoerungen(db());
                if (a == Aktion::Neu && s == Stoerung::Integritaet) {
                    // the number range one behind: the key drawn next is the saved row's
                    exec(QStringLiteral("UPDATE Nummernkreise SET WertVon = WertVon - 1 WHERE lower(Schluessel) = lower(?)"),
                        { codetables::declaration(q(l.window)).settings.key.numberRange });
                } else {
                    stoerungen.verweigern(table, event, s == Stoerung::Integritaet);
                }
                if (s == Stoerung::LogbuchAuch)
                    stoerungen.logbuchVerweigern();
                oeffnen(*fall, a == Aktion::Neu);
                if (a == Aktion::Neu && s == Stoerung::Integritaet && q(l.window) == u"frmPostleitzahlen")
                    type(QStringLiteral("txtDaten(0)"), key); // a typed key: the one saved
                gezeigt();
                if (a == Aktion::Loeschen) {
                    dialogs.answerYes();
                    function(QStringLiteral("2"));
                } else {
                    function(QStringLiteral("1"));
                }
                const Gesehen gesehen { gezeigt(), test::Logbuchzeilen(db()) };
                stoerungen.entfernen();
                EXPECT_EQ(gesehen, erwartet(l, a, s));
                if (a == Aktion::Neu && s == Stoerung::Integritaet)
                    exec(QStringLiteral("UPDATE Nummernkreise SET WertVon = WertVon + 1 WHERE lower(Schluessel) = lower(?)"),
                        { codetables::declaration(q(l.window)).settings.key.numberRange });
                exec(QStringLiteral("DELETE FROM Logbuch"));
                window.reset();
            }
        }
    }
}
