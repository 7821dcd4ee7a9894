/*
 * Lets the user work through delivery notes: preview, print, post, invoice and cancel. The
 * selection fills the head list, the marked head fills the position list, and each function takes
 * its document from the marked row through Kette(). Functions check the status shown in the list
 * first and leave the change itself to modVerkauf, whose result decides the message; after a
 * change the heads are loaded again. Because the list can lag behind the database, a refused
 * posting or invoice is explained from the status read afresh there.
 */
#include "sales/belege/frmLieferscheinVerarbeiten.h"

#include "core/Session.h"
#include "db/Database.h"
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
namespace M = modVerkauf::Meldung;

namespace {

// Passed to the window settings and to each function entry alike, so that both refer to the same
// kind.
constexpr int kArt = 21;
constexpr qint32 kFrageBuchen = 65;
constexpr qint32 kRechnungErstellt = 67;
constexpr qint32 kRechnungGeschrieben = 1470; // followed by the invoice's year and number
constexpr qint32 kGebucht = 71;
constexpr qint32 kFrageStorno = 72;
constexpr qint32 kStorniert = S::LieferscheinStorniert;

// The third value is the key under which text(row, ...) finds a column; columns with an empty key
// are only shown. Kette(), S() and Rechnung() depend on these keys. The order must match the
// cells: thirteen from Kopfzellen(), then the six that LieferscheineAnzeigen() appends.
const QList<printing::Listenfenster::Spalte> kKoepfe = { { "Lieferschein-Nr", 1400, "LieferscheinNr" },
    { "Auftrags-Nr", 1200, "AuftragsNr" }, { "Kunden-Nr", 1100, "KundenID" }, { "Name", 3200, "" }, { "Liefertermin", 1300, "" },
    { "KW", 600, "" }, { "Auftragsart", 1500, "" }, { "Versandart", 1500, "" }, { "VA-Nr", 800, "Verarbeitungsstatus" },
    { "VA", 2000, "" }, { "Bestell-Nr (Kunde)", 1700, "" }, { "Anwender", 1200, "" }, { "Datum Anlage", 1300, "" },
    { "Lieferscheinjahr", 1400, "LieferscheinJahr" }, { "Auftragsjahr", 1200, "AuftragsJahr" },
    { "PackscheinNr", 1300, "PackscheinNr" }, { "Packscheinjahr", 1300, "PackscheinJahr" },
    { "AussendienstID", 1300, "AussendienstID" }, { "Provisionslauf", 1300, "Provisionslauf" } };

// Four columns filled by LieferscheinPositionenAnzeigen(), then the sixteen of Lagerzellen(), in
// that order.
const QList<printing::Listenfenster::Spalte> kPositionen
    = { { "Pos", 600, "" }, { "Artikel-Nr", 1300, "" }, { "Bezeichnung", 2400, "" }, { "Liefermenge", 1300, "" },
          { "Mengeneinheit", 1300, "" }, { "NR", 500, "" }, { "VA", 600, "" }, { "Verarbeitungsstatus", 2000, "" },
          { "Buchungs-Nr", 1200, "" }, { "Charge", 1200, "" }, { "Verfalldatum", 1300, "" }, { "Liefertermin", 1300, "" },
          { "KW", 600, "" }, { "Lager", 1200, "" }, { "Lagerbereich", 1300, "" }, { "Lagerzone", 1200, "" },
          { "Stellplatz", 1200, "" }, { "Gewicht", 1100, "" }, { "Packmittel", 1300, "" }, { "Verpackungsart", 1500, "" } };

} // namespace

// Creates the controls first and only then sets captions and connections, since both need the
// controls to exist.
frmLieferscheinVerarbeiten::frmLieferscheinVerarbeiten(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : Verkaufslistenfenster(
        QStringLiteral("frmLieferscheinVerarbeiten"), session, dialogs, search, std::move(dokumentation), parent)
{
    auto* layout = new QVBoxLayout(this);
    Listenauswahl auswahl;
    auswahl.kombos = { QStringLiteral("cmbMandanten"), QStringLiteral("cmbStandorte") };
    auswahl.optionen = true;
    layout->addWidget(AuswahlErstellen(auswahl, [this] { LieferscheineAnzeigen(); }));
    auto* koepfe = ListeAnlegen(QStringLiteral("lvLieferscheine"), kKoepfe, 220);
    // Only number and year together name a delivery note; Buchen() compares the same pair to find
    // its note again.
    koepfe->setIdentityColumns({ QStringLiteral("LieferscheinNr"), QStringLiteral("LieferscheinJahr") });
    layout->addWidget(koepfe, 3);
    layout->addWidget(ListeAnlegen(QStringLiteral("lvPositionen"), kPositionen, 150), 2);
    layout->addWidget(services::frame::FunktionsboxErstellen(this));
    retranslateUi();
    // The signal comes from a click and also from Arbeitsliste() after a reload, so this one
    // connection keeps the positions in step with the heads in both cases.
    connect(koepfe, &ui::ListView::rowClicked, this, [this](int row) { LieferscheinPositionenAnzeigen(row); });

    WindowSettings w = Listeneinstellungen(kArt);
    const char* zeile = "lvLieferscheine";
    // The first five entries name the head list, as they work on its marked row; documentation and
    // captions need no row. Entry 1 is a preview and leaves the status alone, while entry 2 goes
    // through Drucken(), which may set it.
    w.functions = { Eintrag(
                        kArt, "1", Action::Custom, [this] { LieferscheinDrucken(true); }, zeile),
        Eintrag(
            kArt, "2", Action::Custom, [this] { Drucken(); }, zeile),
        Eintrag(
            kArt, "3", Action::Custom, [this] { Buchen(); }, zeile),
        Eintrag(
            kArt, "4", Action::Custom, [this] { Rechnung(); }, zeile),
        Eintrag(
            kArt, "5", Action::Custom, [this] { Stornieren(); }, zeile),
        Eintrag(kArt, "6", Action::Documentation), Eintrag(kArt, "7", Action::CaptureCaptions) };
    w.listsStoredOnClose = { QStringLiteral("lvLieferscheine"), QStringLiteral("lvPositionen") };
    setSettings(w);
}

void frmLieferscheinVerarbeiten::retranslateUi()
{
    Arbeitslistentexte(QStringLiteral("Lieferschein Verarbeiten"));
}

void frmLieferscheinVerarbeiten::KomboboxenFuellen(bool)
{
    AuswahlFuellen();
}

// Upper status limit for heads and positions alike, so that both lists are cut off at the same
// point. With "Alles Anzeigen" the limit is 500 instead.
qint32 frmLieferscheinVerarbeiten::vaBis() const
{
    // "Nach Status": the delivery notes this window still has work for, a posted one among them
    // until its invoice is written here; so a note just posted stays in the list.
    return control<ui::OptionButton>(QStringLiteral("optStatus(0)"))->value() ? S::LieferscheinGebucht : 500;
}

void frmLieferscheinVerarbeiten::LieferscheineAnzeigen()
{
    Arbeitsliste(QStringLiteral("LieferscheineAnzeigen"), QStringLiteral("lvLieferscheine"),
        QStringLiteral("zrp_mod_VK_LieferscheinVerarbeiten"), S::LieferscheinErstellt, vaBis(), [this](const db::Row& r) {
            // The appended cells fill the last six columns, in the order of kKoepfe. They carry
            // the years, the packing slip and the commission data that the functions read back
            // from the row.
            return Kopfzellen(r, QStringLiteral("LieferscheinNr"))
                << Text(r.value(QStringLiteral("LieferscheinJahr"))) << Text(r.value(QStringLiteral("AuftragsJahr")))
                << Text(r.value(QStringLiteral("PackscheinNr"))) << Text(r.value(QStringLiteral("PackscheinJahr")))
                << Text(r.value(QStringLiteral("AussendienstID"))) << Text(r.value(QStringLiteral("Provisionslauf")));
        });
}

void frmLieferscheinVerarbeiten::LieferscheinPositionenAnzeigen(int row)
{
    auto* koepfe = control<ui::ListView>(QStringLiteral("lvLieferscheine"));
    auto* positionen = control<ui::ListView>(QStringLiteral("lvPositionen"));
    // Emptied before the row is checked, so that a row number outside the list leaves no positions
    // of another note behind.
    positionen->clearItems();
    if (row < 0 || row >= koepfe->rowCount())
        return;
    Versuchen(QStringLiteral("LieferscheinPositionenAnzeigen"), [&] {
        const db::RowSet rs = db().call(QStringLiteral("zrp_mod_VK_LieferscheinVerarbeitenPositionen"),
            { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                { QStringLiteral("@StandortID"), wert(QStringLiteral("cmbStandorte")).toInt() },
                { QStringLiteral("@LieferscheinNr"), koepfe->text(row, u"LieferscheinNr").toLongLong() },
                { QStringLiteral("@LieferscheinJahr"), koepfe->text(row, u"LieferscheinJahr").toInt() },
                { QStringLiteral("@VAVon"), S::LieferscheinErstellt }, { QStringLiteral("@VABis"), vaBis() } });
        for (const db::Row r : rs) {
            positionen->addItem(
                QStringList { Text(r.value(QStringLiteral("Lieferscheinposition"))), Text(r.value(QStringLiteral("ArtikelNr"))),
                    Text(r.value(QStringLiteral("ArtikelbezKurz"))), Menge(r.value(QStringLiteral("Liefermenge"))) }
                + Lagerzellen(r));
        }
    });
}

// Collects the keys of the marked note and of the order and packing slip it came from, read from
// the list's cells. Without a marked row the result is empty, and each function then ends without
// a message.
std::optional<modVerkauf::Belegkette> frmLieferscheinVerarbeiten::Kette() const
{
    const int row = Zeile(QStringLiteral("lvLieferscheine"));
    if (row < 0)
        return std::nullopt;
    auto* koepfe = control<ui::ListView>(QStringLiteral("lvLieferscheine"));
    modVerkauf::Belegkette k;
    k.mandant = wert(QStringLiteral("cmbMandanten")).toInt();
    k.standortID = wert(QStringLiteral("cmbStandorte")).toInt();
    k.lieferscheinNr = koepfe->text(row, u"LieferscheinNr").toLongLong();
    k.lieferscheinJahr = koepfe->text(row, u"LieferscheinJahr").toInt();
    k.auftragsNr = koepfe->text(row, u"AuftragsNr").toLongLong();
    k.auftragsJahr = koepfe->text(row, u"AuftragsJahr").toInt();
    k.packscheinNr = koepfe->text(row, u"PackscheinNr").toLongLong();
    k.packscheinJahr = koepfe->text(row, u"PackscheinJahr").toInt();
    return k;
}

// The status as the list shows it, which may be older than the one in the database; 0 when no row
// is marked. The method shares its name with the namespace alias, but in `S::` the language looks
// only for namespaces and types, so both can stand in one expression.
qint32 frmLieferscheinVerarbeiten::S() const
{
    const int row = Zeile(QStringLiteral("lvLieferscheine"));
    return row < 0 ? 0 : control<ui::ListView>(QStringLiteral("lvLieferscheine"))->text(row, u"Verarbeitungsstatus").toInt();
}

// Finds the reason for a refusal by reading the status again, as another user may have moved the
// note on since the list was loaded. `sonst` is the message when the status explains nothing.
void frmLieferscheinVerarbeiten::Abgelehnt(const modVerkauf::Belegkette& k, qint32 sonst)
{
    const std::optional<qint32> jetzt
        = modVerkauf::Kopfstatus(db(), QStringLiteral("Lieferscheinkopf"), k.mandant, k.lieferscheinNr, k.lieferscheinJahr);
    qint32 meldung = sonst;
    // The second condition keeps the invoice's own message. With a posted note, "already posted"
    // would be no reason to refuse an invoice, so RechnungNurGebucht stays; a refused posting in
    // the same status gets LieferscheinGebucht. When no status is found, the comparisons are false
    // and `sonst` remains.
    if (jetzt == S::LieferscheinGebucht && sonst != M::RechnungNurGebucht)
        meldung = M::LieferscheinGebucht;
    else if (jetzt == S::Berechnet || jetzt == S::RechnungGedruckt)
        meldung = M::RechnungVorhanden;
    else if (jetzt == S::LieferscheinStorniert)
        meldung = M::LieferscheinStorniert;
    Info(meldung);
}

void frmLieferscheinVerarbeiten::LieferscheinDrucken(bool bolVorschau)
{
    const auto k = Kette();
    if (!k)
        return;
    BerichtDrucken(QStringLiteral("dbo_zrp_rpt_VK_Lieferschein"), { k->mandant, k->lieferscheinNr, k->lieferscheinJahr },
        QStringLiteral("rptLieferschein"), bolVorschau);
}

void frmLieferscheinVerarbeiten::Drucken()
{
    const auto k = Kette();
    if (!k)
        return;
    // Determined before anything is changed. A note that is created or printed is marked as
    // printed; one further along is only printed again, so that a reprint does not set a posted
    // note back.
    const bool setzen = S() <= S::LieferscheinGedruckt;
    if (setzen) {
        // printed only once it is marked: a failed mark has said so, the list shows it as it is
        const modVerkauf::Ergebnis r = modVerkauf::LieferscheinStatusSetzen(
            db(), *k, { S::LieferscheinErstellt, S::LieferscheinGedruckt }, S::LieferscheinGedruckt, S::LieferscheinGedruckt);
        Melden(r);
        if (r.ausgang == modVerkauf::Ausgang::Fehlgeschlagen) {
            LieferscheineAnzeigen();
            return;
        }
    }
    LieferscheinDrucken(false);
    // Without a status change the list is still right and needs no reload.
    if (setzen)
        LieferscheineAnzeigen();
}

void frmLieferscheinVerarbeiten::Buchen()
{
    const auto k = Kette();
    if (!k)
        return;
    const qint32 s = S();
    // Any status above printed ends here, before the question is asked. The known ones get a
    // message that names the reason.
    if (s > S::LieferscheinGedruckt) {
        if (s == S::LieferscheinGebucht)
            Info(M::LieferscheinGebucht);
        else if (s == S::Berechnet || s == S::RechnungGedruckt)
            Info(M::RechnungVorhanden);
        else if (s == S::LieferscheinStorniert)
            Info(M::LieferscheinStorniert);
        return;
    }
    if (!Frage(kFrageBuchen))
        return;
    modVerkauf::Kontext ctx = Kontext();
    const modVerkauf::Ergebnis r
        = modVerkauf::LieferscheinPositionenVerarbeiten(ctx, k->mandant, k->standortID, k->lieferscheinNr, k->lieferscheinJahr);
    // Loaded again whatever the outcome and before the messages, so that the list behind the boxes
    // already shows the current status.
    LieferscheineAnzeigen();
    // the note just posted stays chosen, ready for its invoice
    auto* koepfe = control<ui::ListView>(QStringLiteral("lvLieferscheine"));
    // Row numbers may have changed with the reload, so the note is looked up by number and year.
    // The comparison is between texts and relies on the cells holding plain digits, as
    // QString::number() writes them.
    for (int row = 0; row < koepfe->rowCount(); ++row)
        if (koepfe->text(row, u"LieferscheinNr") == QString::number(k->lieferscheinNr)
            && koepfe->text(row, u"LieferscheinJahr") == QString::number(k->lieferscheinJahr))
            koepfe->setSelectedRow(row);
    // Melden() reports failures and the step's own messages but has no text for a refusal as such;
    // that is why Abgelehnt() comes first.
    if (r.ausgang == modVerkauf::Ausgang::Abgelehnt)
        Abgelehnt(*k, M::LieferscheinGebucht);
    Melden(r);
    if (r.erledigt())
        Info(kGebucht);
}

void frmLieferscheinVerarbeiten::Rechnung()
{
    const auto k = Kette();
    if (!k)
        return;
    // An invoice needs a posted note. The check uses the list's status, which Buchen() has just
    // refreshed when the two are run one after the other.
    if (S() != S::LieferscheinGebucht) {
        Info(M::RechnungNurGebucht);
        return;
    }
    const int row = Zeile(QStringLiteral("lvLieferscheine"));
    auto* koepfe = control<ui::ListView>(QStringLiteral("lvLieferscheine"));
    // Only the value "2" turns commission on. Customer and AussendienstID are then read from the
    // row; otherwise both are passed as 0.
    const bool provision = koepfe->text(row, u"Provisionslauf").trimmed() == QStringLiteral("2");
    modVerkauf::Kontext ctx = Kontext();
    const modVerkauf::Ergebnis r = modVerkauf::VKRechungErstellen(ctx, k->mandant, k->standortID, k->lieferscheinNr,
        k->lieferscheinJahr, k->auftragsNr, k->auftragsJahr, false, provision,
        provision ? koepfe->text(row, u"KundenID").toInt() : 0, provision ? koepfe->text(row, u"AussendienstID").toInt() : 0);
    // Must come after the call above: `row` belongs to the list before the reload and may point to
    // another note afterwards.
    LieferscheineAnzeigen();
    // NichtsZuTun is treated like a refusal, because here too no invoice was written and the
    // note's present status can tell why.
    if (r.ausgang == modVerkauf::Ausgang::Abgelehnt || r.ausgang == modVerkauf::Ausgang::NichtsZuTun)
        Abgelehnt(*k, M::RechnungNurGebucht);
    Melden(r);
    // the invoice written, by its number
    if (r.erledigt() && r.nummer != 0)
        Bestaetigen(kRechnungGeschrieben, r.jahr, r.nummer);
    else if (r.erledigt())
        Info(kRechnungErstellt);
}

void frmLieferscheinVerarbeiten::Stornieren()
{
    const auto k = Kette();
    if (!k)
        return;
    const qint32 s = S();
    // Only a note that is created or printed can be cancelled; once posted, it is turned away
    // before the question.
    if (s != S::LieferscheinErstellt && s != S::LieferscheinGedruckt) {
        Info(M::StornoNicht);
        return;
    }
    if (!Frage(kFrageStorno))
        return;
    // The permitted statuses are passed along as well, and a refusal brings the same message as
    // the check above. Besides the note's new status the call receives PackscheinFreigegeben, the
    // status of a released packing slip.
    const modVerkauf::Ergebnis r = modVerkauf::LieferscheinStatusSetzen(
        db(), *k, { S::LieferscheinErstellt, S::LieferscheinGedruckt }, kStorniert, S::PackscheinFreigegeben);
    if (r.ausgang == modVerkauf::Ausgang::Abgelehnt)
        Info(M::StornoNicht);
    Melden(r);
    // Runs after failure and refusal too, so that the list shows what the database now holds.
    LieferscheineAnzeigen();
}

} // namespace tarvik::sales
