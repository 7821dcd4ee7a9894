/*
 * Lists a site's packing slips with the positions of the one clicked, and runs the steps on the
 * chosen slip: print, preview, create the delivery note, cancel. The selection loads the upper
 * list, a click on a slip loads the lower one, and a double click on a position opens its editor.
 * The steps take their key from Kette() and the status from S(), both read from the texts of the
 * upper list, so they know the slip as it was last loaded. The modVerkauf calls answer with their
 * own outcome, and the list is then loaded again.
 */
#include "sales/belege/frmPackscheinVerarbeiten.h"

#include "core/Session.h"
#include "db/Database.h"
#include "sales/Verkaufsstatus.h"
#include "sales/belege/frmPackscheinPositionBearbeiten.h"
#include "services/frame/StandardControls.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"

#include <QGridLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvik::sales {

using services::frame::Action;
using services::frame::WindowSettings;
namespace S = modVerkauf::Status;

namespace {

constexpr qint32 kLieferscheinErstellt = 1465;

constexpr int kArt = 19;
constexpr qint32 kFrageStorno = 73;

// The third entry is the name by which Kette, S and PackscheinDrucken read a cell, so these names
// must stay as they are used there. The order must match the cells PackscheineAnzeigen builds:
// those of Kopfzellen first, then the two years.
const QList<printing::Listenfenster::Spalte> kKoepfe = { { "Packschein-Nr", 1300, "PackscheinNr" },
    { "Auftrags-Nr", 1200, "AuftragsNr" }, { "Kunden-Nr", 1100, "KundenID" }, { "Name", 3200, "" }, { "Liefertermin", 1300, "" },
    { "KW", 600, "" }, { "Auftragsart", 1500, "" }, { "Versandart", 1500, "" }, { "VA-Nr", 800, "Verarbeitungsstatus" },
    { "VA", 2000, "" }, { "Bestell-Nr (Kunde)", 1700, "" }, { "Anwender", 1200, "" }, { "Datum Anlage", 1300, "" },
    { "Packscheinjahr", 1300, "PackscheinJahr" }, { "Auftragsjahr", 1200, "AuftragsJahr" } };

// The first five columns are filled by PackscheinPositionenAnzeigen itself, the rest by
// Lagerzellen, in this order. PositionBearbeiten reads the three named ones.
const QList<printing::Listenfenster::Spalte> kPositionen = { { "Pos", 600, "Packscheinposition" }, { "Artikel-Nr", 1300, "" },
    { "Bezeichnung", 2400, "ArtikelbezKurz" }, { "Auftragsmenge", 1400, "" }, { "Packmenge", 1200, "" },
    { "Mengeneinheit", 1300, "Mengeneinheit" }, { "NR", 500, "" }, { "VA", 600, "" }, { "Verarbeitungsstatus", 2000, "" },
    { "Buchungs-Nr", 1200, "" }, { "Charge", 1200, "" }, { "Verfalldatum", 1300, "" }, { "Liefertermin", 1300, "" },
    { "KW", 600, "" }, { "Lager", 1200, "" }, { "Lagerbereich", 1300, "" }, { "Lagerzone", 1200, "" }, { "Stellplatz", 1200, "" },
    { "Gewicht", 1100, "" }, { "Packmittel", 1300, "" }, { "Verpackungsart", 1500, "" } };

} // namespace

frmPackscheinVerarbeiten::frmPackscheinVerarbeiten(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Verkaufslistenfenster(
        QStringLiteral("frmPackscheinVerarbeiten"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    Listenauswahl auswahl;
    auswahl.kombos = { QStringLiteral("cmbMandanten"), QStringLiteral("cmbStandorte") };
    auswahl.optionen = true;
    // a typed date shows its week; the list is loaded when a site or an option is chosen
    auswahl.datumLaedt = false;
    layout->addWidget(AuswahlErstellen(auswahl, [this] { PackscheineAnzeigen(); }));
    auto* koepfe = ListeAnlegen(QStringLiteral("lvPackscheine"), kKoepfe, 220);
    // The number alone does not identify a slip: number and year go together here as in Kette, the
    // positions query and the editor's call.
    koepfe->setIdentityColumns({ QStringLiteral("PackscheinNr"), QStringLiteral("PackscheinJahr") });
    layout->addWidget(koepfe, 3);
    auto* positionen = ListeAnlegen(QStringLiteral("lvPositionen"), kPositionen, 150);
    layout->addWidget(positionen, 2);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();
    // A single click only shows the positions; opening the editor takes a double click in the
    // lower list, which works on the slip currently chosen above.
    connect(koepfe, &ui::ListView::rowClicked, this, [this](int row) { PackscheinPositionenAnzeigen(row); });
    connect(positionen, &ui::ListView::rowDoubleClicked, this, [this](int row) { PositionBearbeiten(row); });

    WindowSettings w = Listeneinstellungen(kArt);
    // Passed with the four functions that work on a chosen slip; documentation and captions need
    // none.
    const char* zeile = "lvPackscheine";
    w.functions = { Eintrag(
                        kArt, "1", Action::Custom, [this] { Drucken(); }, zeile),
        Eintrag(
            kArt, "2", Action::Custom, [this] { PackscheinDrucken(true); }, zeile),
        Eintrag(
            kArt, "3", Action::Custom, [this] { LieferscheinErstellen(); }, zeile),
        Eintrag(
            kArt, "4", Action::Custom, [this] { Stornieren(); }, zeile),
        Eintrag(kArt, "5", Action::Documentation), Eintrag(kArt, "6", Action::CaptureCaptions) };
    w.listsStoredOnClose = { QStringLiteral("lvPackscheine"), QStringLiteral("lvPositionen") };
    setSettings(w);
}

void frmPackscheinVerarbeiten::retranslateUi()
{
    Arbeitslistentexte(QStringLiteral("Packschein Verarbeiten"));
}

// The flag makes no difference here: the selection is filled the same way in either case.
void frmPackscheinVerarbeiten::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
}

// Upper end of the status range. Both lists use it with PackscheinErstellt as the lower end, so
// slips and positions are cut off at the same status. With the first option chosen it ends at
// PackscheinFreigegeben, otherwise at 500.
qint32 frmPackscheinVerarbeiten::vaBis() const
{
    return control<ui::OptionButton>(QStringLiteral("optStatus(0)"))->value() ? S::PackscheinFreigegeben : 500;
}

void frmPackscheinVerarbeiten::PackscheineAnzeigen()
{
    Arbeitsliste(QStringLiteral("PackscheineAnzeigen"), QStringLiteral("lvPackscheine"),
        QStringLiteral("zrp_mod_VK_PackscheinVerarbeiten"), S::PackscheinErstellt, vaBis(), [this](const db::Row& r) {
            // The two years are appended last because they are the last two columns of kKoepfe;
            // another order would put wrong values into Kette.
            return Kopfzellen(r, QStringLiteral("PackscheinNr"))
                << Text(r.value(QStringLiteral("PackscheinJahr"))) << Text(r.value(QStringLiteral("AuftragsJahr")));
        });
}

// Empties the list before anything else, so that a row outside the list or a failed call leaves no
// positions of another slip standing.
void frmPackscheinVerarbeiten::PackscheinPositionenAnzeigen(int row)
{
    auto* koepfe = control<ui::ListView>(QStringLiteral("lvPackscheine"));
    auto* positionen = control<ui::ListView>(QStringLiteral("lvPositionen"));
    positionen->clearItems();
    if (row < 0 || row >= koepfe->rowCount())
        return;
    Versuchen(QStringLiteral("PackscheinPositionenAnzeigen"), [&] {
        // The slip's key comes from the clicked row, client and site from the combo boxes, and the
        // status range is the one of the upper list.
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_PackscheinVerarbeitenPositionen"),
            { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")).toInt() },
                { QStringLiteral("@PackscheinNr"), koepfe->text(row, u"PackscheinNr").toLongLong() },
                { QStringLiteral("@PackscheinJahr"), koepfe->text(row, u"PackscheinJahr").toInt() },
                { QStringLiteral("@VAVon"), S::PackscheinErstellt }, { QStringLiteral("@VABis"), vaBis() } });
        for (const db::Row r : rs) {
            // Five cells of its own, then those of Lagerzellen, in the order of kPositionen. A
            // packed quantity that is null is written as 0,00 here and does not go through Menge.
            positionen->addItem(
                QStringList { Text(r.value(QStringLiteral("Packscheinposition"))), Text(r.value(QStringLiteral("ArtikelNr"))),
                    Text(r.value(QStringLiteral("ArtikelbezKurz"))), Menge(r.value(QStringLiteral("Auftragsmenge"))),
                    r.isNull(QStringLiteral("Packmenge")) ? QStringLiteral("0,00") : Menge(r.value(QStringLiteral("Packmenge"))) }
                + Lagerzellen(r));
        }
    });
}

// Needs a chosen slip above as well as a valid row below, because the position number alone does
// not name a position.
void frmPackscheinVerarbeiten::PositionBearbeiten(int row)
{
    const int kopf = Zeile(QStringLiteral("lvPackscheine"));
    auto* positionen = control<ui::ListView>(QStringLiteral("lvPositionen"));
    if (kopf < 0 || row < 0 || row >= positionen->rowCount())
        return;
    auto* koepfe = control<ui::ListView>(QStringLiteral("lvPackscheine"));
    // The editor is created by the lambda handed to Oeffnen. The cast gives null when no window
    // comes back or it is of another type, and then nothing is opened on the position.
    auto* editor = dynamic_cast<frmPackscheinPositionBearbeiten*>(Oeffnen(QStringLiteral("frmPackscheinPositionBearbeiten"),
        [this] { return new frmPackscheinPositionBearbeiten(session(), dialogs(), search(), dokumentation()); }));
    if (!editor)
        return;
    // Short name and unit are handed over as the list shows them; the editor displays them without
    // reading them itself.
    editor->Aufruf(wert(QStringLiteral("cmbMandanten")).toInt(), koepfe->text(kopf, u"PackscheinNr").toLongLong(),
        koepfe->text(kopf, u"PackscheinJahr").toInt(), positionen->text(row, u"Packscheinposition").toInt(),
        positionen->text(row, u"ArtikelbezKurz"), positionen->text(row, u"Mengeneinheit"));
    // The callback may be unset, so it is tested before the call.
    if (windowDirectory().bringToFront)
        windowDirectory().bringToFront(*editor);
}

// Gives the key of the chosen slip and its order, or nothing when no row is chosen, which ends
// each calling step. Only the client, the site and the numbers and years of slip and order are
// set.
std::optional<modVerkauf::Belegkette> frmPackscheinVerarbeiten::Kette() const
{
    const int row = Zeile(QStringLiteral("lvPackscheine"));
    if (row < 0)
        return std::nullopt;
    auto* koepfe = control<ui::ListView>(QStringLiteral("lvPackscheine"));
    modVerkauf::Belegkette k;
    k.mandant = wert(QStringLiteral("cmbMandanten")).toInt();
    k.standortID = wert(QStringLiteral("cmbStandorte")).toInt();
    k.packscheinNr = koepfe->text(row, u"PackscheinNr").toLongLong();
    k.packscheinJahr = koepfe->text(row, u"PackscheinJahr").toInt();
    k.auftragsNr = koepfe->text(row, u"AuftragsNr").toLongLong();
    k.auftragsJahr = koepfe->text(row, u"AuftragsJahr").toInt();
    return k;
}

// Status of the chosen row as last loaded, 0 without a row. Callers test Kette() first, because 0
// would get through the comparisons in Drucken and LieferscheinErstellen. S() is this method,
// while S:: names the status namespace, since a name before :: is never looked up as a function.
qint32 frmPackscheinVerarbeiten::S() const
{
    const int row = Zeile(QStringLiteral("lvPackscheine"));
    return row < 0 ? 0 : control<ui::ListView>(QStringLiteral("lvPackscheine"))->text(row, u"Verarbeitungsstatus").toInt();
}

// Prints or previews without touching the status; marking is left to Drucken. The customer is not
// part of Kette and is read from the row. The report's values are passed by position, so their
// order must be kept.
void frmPackscheinVerarbeiten::PackscheinDrucken(bool bolVorschau)
{
    const auto k = Kette();
    if (!k)
        return;
    const int row = Zeile(QStringLiteral("lvPackscheine"));
    BerichtDrucken(QStringLiteral("dbo_zrp_rpt_VK_Packschein"),
        { k->mandant, control<ui::ListView>(QStringLiteral("lvPackscheine"))->text(row, u"KundenID").toInt(), k->standortID,
            k->packscheinNr, k->packscheinJahr },
        QStringLiteral("rptPackschein"), bolVorschau);
}

void frmPackscheinVerarbeiten::Drucken()
{
    const auto k = Kette();
    if (!k)
        return;
    // Decided once, before the list can change, and used again after printing. A slip already past
    // PackscheinGedruckt is just printed again: its status is not set back and the list needs no
    // reload.
    const bool setzen = S() <= S::PackscheinGedruckt;
    if (setzen) {
        // printed only once it is marked: a failed mark has said so, the list shows it as it is
        const modVerkauf::Ergebnis r = modVerkauf::PackscheinStatusSetzen(
            db(), *k, { S::PackscheinErstellt, S::PackscheinGedruckt }, S::PackscheinGedruckt, S::PackscheinGedruckt);
        Melden(r);
        // Only a failed mark stops the print; the other outcomes go on to PackscheinDrucken.
        if (r.ausgang == modVerkauf::Ausgang::Fehlgeschlagen) {
            PackscheineAnzeigen();
            return;
        }
    }
    PackscheinDrucken(false);
    if (setzen)
        PackscheineAnzeigen();
}

void frmPackscheinVerarbeiten::LieferscheinErstellen()
{
    const auto k = Kette();
    if (!k)
        return;
    // A quick answer from the loaded list, which may be older than the stored status. The step
    // below therefore gives its own outcome, and its refusal is handled separately.
    if (S() >= S::LieferscheinErstellt) {
        Info(modVerkauf::Meldung::SchonVerarbeitet);
        return;
    }
    modVerkauf::Kontext ctx = Kontext();
    const modVerkauf::Ergebnis r = modVerkauf::LieferscheinErstellen(ctx, k->mandant, k->standortID, k->packscheinNr,
        k->packscheinJahr, k->auftragsNr, k->auftragsJahr, S::LieferscheinErstellt, false, false);
    // A refusal that brings no message of its own would otherwise leave the user without a reason.
    if (r.ausgang == modVerkauf::Ausgang::Abgelehnt && r.meldungen.isEmpty())
        Info(modVerkauf::Meldung::SchonVerarbeitet);
    // Melden comes before the confirmation, which follows only a step that went through and
    // returned a number.
    Melden(r, { modVerkauf::Meldung::SchonVerarbeitet });
    // what was written, by its number
    if (r.erledigt() && r.nummer != 0)
        Bestaetigen(kLieferscheinErstellt, r.jahr, r.nummer);
    // Reloaded whatever the outcome, so that a slip moved on elsewhere shows its present status.
    PackscheineAnzeigen();
}

void frmPackscheinVerarbeiten::Stornieren()
{
    const auto k = Kette();
    if (!k)
        return;
    const qint32 s = S();
    // Only these three statuses can be cancelled. Testing them first spares the user the question
    // when the answer is already known from the list.
    if (s != S::PackscheinErstellt && s != S::PackscheinGedruckt && s != S::PackscheinFreigegeben) {
        Info(modVerkauf::Meldung::StornoNicht);
        return;
    }
    if (!Frage(kFrageStorno))
        return;
    // The same three statuses are passed along as those the step accepts, because the list may be
    // out of date by the time the question is answered. A status added to one place has to be
    // added to the other.
    const modVerkauf::Ergebnis r
        = modVerkauf::PackscheinStatusSetzen(db(), *k, { S::PackscheinErstellt, S::PackscheinGedruckt, S::PackscheinFreigegeben },
            services::document::wert(sales::Verkaufsstatus::PackscheinStorniert),
            services::document::wert(sales::Verkaufsstatus::Freigegeben));
    // A refusal gets the same message as the early check, so the user reads one reason whether the
    // list or the step found the status unsuitable.
    if (r.ausgang == modVerkauf::Ausgang::Abgelehnt)
        Info(modVerkauf::Meldung::StornoNicht);
    Melden(r);
    // Also after a refusal or failure, so the next step starts from the status stored now.
    PackscheineAnzeigen();
}

} // namespace tarvik::sales
