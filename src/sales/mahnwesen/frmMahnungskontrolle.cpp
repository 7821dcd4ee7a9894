/*
 * Shows the dunning notices of one client company and site for a period and lets the selected one
 * be printed, deleted or marked as settled. The constructor builds the selection area, the list
 * and the function box, whose entries lead to the action methods. An action takes the row from the
 * list and the client company and site from the combo boxes, and joins them into the key of the
 * notice. Deleting and settling go through ModulVersuchen, which logs a failure, and then load the
 * list again, so the window shows what the database holds afterwards.
 */
#include "sales/mahnwesen/frmMahnungskontrolle.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "sales/mahnwesen/modMahnwesen.h"
#include "services/frame/StandardControls.h"
#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"

#include <QDateTime>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;

namespace {

constexpr int kArt = 31;
constexpr qint32 kFrageLoeschen = 17;
constexpr qint32 kGeloescht = 2;
constexpr qint32 kVerweigert = 28; // the notice is referred to: not deleted

// The first column has width 0 and carries the level's number, while the second shows its text.
// The names MahnstufeID, RechnungsNr and RechnungsJahr are what mahnungAus reads a row by, so they
// must stay even if a caption changes. MahnungenAnzeigen fills the columns by position, so a
// column added or moved here has to be added or moved there too.
const QList<printing::Listenfenster::Spalte> kSpalten = { { "Mahnstufe", 0, "MahnstufeID" }, { "Mahnstufe", 2000, "" },
    { "Mahntage", 1100, "" }, { "Nachfrist", 1100, "" }, { "Mahngebühr", 1500, "" }, { "Rechnungs Nr", 1300, "RechnungsNr" },
    { "Jahr", 800, "RechnungsJahr" }, { "Erledigt", 900, "" }, { "Kunden Nr", 1100, "" }, { "Adresse", 3600, "" } };

} // namespace

frmMahnungskontrolle::frmMahnungskontrolle(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Verkaufslistenfenster(QStringLiteral("frmMahnungskontrolle"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    Listenauswahl auswahl;
    auswahl.kombos = { QStringLiteral("cmbMandanten"), QStringLiteral("cmbStandorte") };
    auswahl.tageZurueck = 2;
    auswahl.tageVor = 30;
    // The callback leads from the selection area back into this window: it loads the list with the
    // values chosen there.
    layout->addWidget(AuswahlErstellen(auswahl, [this] { MahnungenAnzeigen(); }));
    layout->addWidget(ListeAnlegen(QStringLiteral("lvMahnungen"), kSpalten, 320), 1);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    // Captions are set by control name, so this has to come after the controls have been created.
    retranslateUi();

    WindowSettings w = Listeneinstellungen(kArt);
    // Entries 3 and 4 share one method: true asks for the preview, false for the printout. The
    // entries that work on a notice name the list they belong to, and their methods still check
    // for a selected row themselves.
    w.functions = { Eintrag(kArt, "1", Action::Documentation), Eintrag(kArt, "2", Action::CaptureCaptions),
        Eintrag(
            kArt, "3", Action::Custom, [this] { Mahnschreiben(true); }, "lvMahnungen"),
        Eintrag(
            kArt, "4", Action::Custom, [this] { Mahnschreiben(false); }, "lvMahnungen"),
        Eintrag(
            kArt, "5", Action::Custom, [this] { Loeschen(); }, "lvMahnungen"),
        Eintrag(
            kArt, "6", Action::Custom, [this] { Erledigt(); }, "lvMahnungen") };
    w.listsStoredOnClose = { QStringLiteral("lvMahnungen") };
    setSettings(w);
}

void frmMahnungskontrolle::retranslateUi()
{
    setWindowTitle(QStringLiteral("Mahnungskontrolle"));
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Mahndatum von:" },
        { "lblDaten(3)", "KW:" }, { "lblDaten(4)", "Mahndatum bis:" }, { "lblDaten(5)", "KW:" }, { "frmAuswahl", "Auswahl" } });
}

void frmMahnungskontrolle::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
}

// Clears the list before anything else, so a selection without a valid period or without a site
// ends with an empty list and not with the rows of the earlier selection.
void frmMahnungskontrolle::MahnungenAnzeigen()
{
    auto* liste = control<ui::ListView>(QStringLiteral("lvMahnungen"));
    liste->clearItems();
    const auto zeitraum = Zeitraum();
    const QString standort = wert(QStringLiteral("cmbStandorte"));
    if (zeitraum && !standort.isEmpty()) {
        Versuchen(QStringLiteral("MahnungenAnzeigen"), [&] {
            // Both ends of the period are passed at 00:00: a period from 1 to 31 May goes out as 1
            // May 00:00 and 31 May 00:00. An empty client company becomes 0 through toInt.
            const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_Mahnungen"),
                { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                    { QStringLiteral("@Standort"), standort.toInt() },
                    { QStringLiteral("@DatumVon"), QDateTime(zeitraum->first, QTime(0, 0)) },
                    { QStringLiteral("@DatumBis"), QDateTime(zeitraum->second, QTime(0, 0)) } });
            for (const db::Row r : rs) {
                // The values follow the order of kSpalten. Fee and currency are joined into one
                // text, as are name, street, postcode and town, so these columns are for display
                // and cannot serve as a key.
                const int i
                    = liste->addItem({ Text(r.value(QStringLiteral("MahnstufeID"))), Text(r.value(QStringLiteral("Mahnstufe"))),
                        Text(r.value(QStringLiteral("Mahntage"))), Text(r.value(QStringLiteral("Nachfrist"))),
                        Menge(r.value(QStringLiteral("Mahngebuehr"))) + u' ' + Text(r.value(QStringLiteral("Waehrung"))),
                        Text(r.value(QStringLiteral("RechnungsNr"))), Text(r.value(QStringLiteral("RechnungsJahr"))),
                        r.boolean(QStringLiteral("ErledigtJN")) ? QStringLiteral("X") : QString(),
                        Text(r.value(QStringLiteral("KundenID"))),
                        Text(r.value(QStringLiteral("Name1"))) + u' ' + Text(r.value(QStringLiteral("Strasse")))
                            + QStringLiteral(" (") + Text(r.value(QStringLiteral("PLZ"))) + u' '
                            + Text(r.value(QStringLiteral("ORT"))) + u')' });
                // Columns count from 0 with the hidden one included: 4 is the fee, 7 the settled
                // mark.
                liste->topLevelItem(i)->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
                liste->topLevelItem(i)->setTextAlignment(7, Qt::AlignCenter);
            }
        });
    }
    // Taken from the rows in the list and outside the condition, so an incomplete selection turns
    // the button off just as an empty result does.
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(liste->rowCount() > 0);
}

namespace {
// Builds the five-part key from two sources: the row gives level, invoice number and year, the
// caller gives client company and site. The list does not show the last two, so the combo boxes
// must still stand as they did when the list was loaded. A text that is no number becomes 0.
modMahnwesen::Mahnung mahnungAus(const ui::ListView& liste, int row, qint32 mandant, qint32 standort)
{
    return { mandant, standort, liste.text(row, u"MahnstufeID").toInt(), liste.text(row, u"RechnungsNr").toLongLong(),
        liste.text(row, u"RechnungsJahr").toInt() };
}
} // namespace

// Does nothing without a selected row. The report takes its parameters in an order of its own,
// with the level last, unlike the fields of Mahnung, where it comes before the invoice number.
void frmMahnungskontrolle::Mahnschreiben(bool bolVorschau)
{
    const int row = Zeile(QStringLiteral("lvMahnungen"));
    if (row < 0)
        return;
    const modMahnwesen::Mahnung m = mahnungAus(*control<ui::ListView>(QStringLiteral("lvMahnungen")), row,
        wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbStandorte")).toInt());
    BerichtDrucken(QStringLiteral("dbo_zrp_rpt_VK_Mahnungen"),
        { m.mandant, m.standort, m.rechnungsNr, m.rechnungsJahr, m.mahnstufeID }, QStringLiteral("rptVKMahnung"), bolVorschau);
}

// The key is read before the question is asked, so the answer applies to the row selected at that
// moment. A deleted row is confirmed with message 2 and a refusal by the database gives message
// 28. If no row matched, nothing is said and the reload shows the current state.
void frmMahnungskontrolle::Loeschen()
{
    const int row = Zeile(QStringLiteral("lvMahnungen"));
    if (row < 0)
        return;
    const modMahnwesen::Mahnung m = mahnungAus(*control<ui::ListView>(QStringLiteral("lvMahnungen")), row,
        wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbStandorte")).toInt());
    if (!Frage(kFrageLoeschen))
        return;
    bool geloescht = false;
    bool verweigert = false;
    ModulVersuchen(modMahnwesen::kLoeschenProtokoll, [&] {
        // The inner try catches an integrity error before ModulVersuchen sees it. Otherwise the
        // refusal would be logged as a failure and told with message 13. Other errors are thrown
        // on to that handler.
        try {
            geloescht = modMahnwesen::MahnungLoeschen(db(), m);
        } catch (const db::DbError& e) {
            // a refusal by the database's rules is told as the deletion service tells it
            if (e.category() != db::ErrorCategory::Integrity)
                throw;
            verweigert = true;
        }
    });
    // The flag lets the message be shown after the step has ended, outside its error handling.
    if (verweigert)
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), kVerweigert, ui::Icon::Critical);
    if (geloescht)
        Info(kGeloescht);
    MahnungenAnzeigen();
}

// Sets the mark without asking first, and does not take it back: the value passed is fixed to
// true. The reload shows the X in the list.
void frmMahnungskontrolle::Erledigt()
{
    const int row = Zeile(QStringLiteral("lvMahnungen"));
    if (row < 0)
        return;
    const modMahnwesen::Mahnung m = mahnungAus(*control<ui::ListView>(QStringLiteral("lvMahnungen")), row,
        wert(QStringLiteral("cmbMandanten")).toInt(), wert(QStringLiteral("cmbStandorte")).toInt());
    ModulVersuchen(modMahnwesen::kErledigtProtokoll, [&] { modMahnwesen::MahnungErledigtJN(db(), m, true); });
    MahnungenAnzeigen();
}

// The caller passes the log texts along with the step, so the log row names the module's function
// and not this window. A std::exception ends here and becomes false; what the step has to report
// beyond that it must store in variables it captures, as Loeschen does.
bool frmMahnungskontrolle::ModulVersuchen(const modMahnwesen::Protokoll& protokoll, const std::function<void()>& schritt)
{
    try {
        schritt();
        return true;
    } catch (const std::exception& e) {
        Session& s = session();
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        // The texts of Protokoll are UTF-8 and contain umlauts, so they are converted with
        // fromUtf8.
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            QString::fromUtf8(protokoll.funktion), QString::fromUtf8(protokoll.eintrag), f.nummer, f.beschreibung, s.strAnwender,
            false, 13);
        return false;
    }
}

} // namespace tarvik::sales
