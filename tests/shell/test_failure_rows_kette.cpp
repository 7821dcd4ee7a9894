// The failure table's rows of this area: one per window and writing action, read from the
// window's description.
#include "core/Session.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "purchasing/Einkaufsstatus.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "sales/Verkaufsstatus.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/belege/frmPackscheinPositionBearbeiten.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/mahnwesen/frmMahnungErstellen.h"
#include "sales/mahnwesen/modMahnwesen.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/modLogbuch.h"
#include "shell/login/modLogin.h"
#include "test_failure_table.h"
#include "ui/TreeView.h"
#include "warehouse/engine/modEinkauf.h"

namespace tarvik::test {
namespace {

// The document a row's action works on, as its log-book entry names it: noted while the window
// is brought to the action, read when the expected rows are built.
struct Beleg {
    QString nummer;
    QString jahr;
};
Beleg& beleg()
{
    static Beleg b;
    return b;
}

// The row's reading with "%N" and "%J" in its log-book rows standing for the number and year of
// the document it works on.
Fehlerzeile mitBeleg(Fehlerzeile z)
{
    const Fehlerzeile vorlage = z;
    z.eigen = [vorlage](Stoerung s) -> std::optional<Gesehen> {
        Fehlerzeile f = vorlage;
        f.eigen = {};
        for (QString& zeile : f.lesart.log)
            zeile.replace(QStringLiteral("%N"), beleg().nummer).replace(QStringLiteral("%J"), beleg().jahr);
        return erwartet(f, s);
    };
    return z;
}

// A row of a list whose first column reads `text`, clicked; false when there is none.
bool belegZeile(FailureTable& t, QWidget* w, const QString& liste, const QString& nummer, const QString& jahr)
{
    beleg() = { nummer, jahr };
    return t.zeile(w, liste, nummer, 0) >= 0;
}

// The first row of `sql` (number and year of a document), empty when there is none.
std::optional<std::pair<qint64, qint32>> erster(FailureTable& t, const QString& sql)
{
    const db::RowSet rs = t.db().query(sql);
    if (rs.isEmpty() || db::values::isNull(rs.first().value(0))) {
        t.m_fuellfehler.append(QStringLiteral("nothing found by ") + sql);
        return std::nullopt;
    }
    return std::pair { rs.first().value(0).toLongLong(), qint32(rs.first().value(1).toLongLong()) };
}

// The commission order's packing slip, released and without a delivery note.
const QString kPackschein = QStringLiteral("SELECT PackscheinNr, PackscheinJahr FROM Packscheinkopf WHERE Mandant = 1 AND "
                                           "Verarbeitungsstatus = 55 ORDER BY PackscheinNr");

// A delivery note at `status` (60: made from the commission order's packing slip where there is
// none yet), chosen in the delivery-note window.
QWidget* lieferschein(FailureTable& t, shell::frmMDI& m, qint32 status)
{
    const QString sql = QStringLiteral("SELECT LieferscheinNr, LieferscheinJahr FROM Lieferscheinkopf WHERE Mandant = 1 AND "
                                       "Verarbeitungsstatus = %1 ORDER BY LieferscheinNr")
                            .arg(status);
    if (status == 60 && t.db().query(sql).isEmpty()) {
        namespace V = sales::modVerkauf;
        const db::RowSet ps = t.db().query(QStringLiteral("SELECT PackscheinNr, PackscheinJahr, StandortID, AuftragsNr, "
                                                          "AuftragsJahr FROM Packscheinkopf WHERE Mandant = 1 AND "
                                                          "Verarbeitungsstatus = 55 ORDER BY PackscheinNr"));
        if (!ps.isEmpty()) {
            V::Kontext ctx { t.session, t.db(), [](const V::Druck&) {} };
            const db::Row r = ps.first();
            V::LieferscheinErstellen(ctx, 1, qint32(r.integer(QStringLiteral("StandortID"))),
                r.integer(QStringLiteral("PackscheinNr")), qint32(r.integer(QStringLiteral("PackscheinJahr"))),
                r.integer(QStringLiteral("AuftragsNr")), qint32(r.integer(QStringLiteral("AuftragsJahr"))), 60, false, false);
        }
    }
    const auto ls = erster(t, sql);
    QWidget* w = ls ? t.menue(m, QStringLiteral("keyLieferschein")) : nullptr;
    if (!w || !belegZeile(t, w, QStringLiteral("lvLieferscheine"), QString::number(ls->first), QString::number(ls->second)))
        return nullptr;
    return w;
}

// The position editor of the commission order's packing slip, its first position.
QWidget* positionseditor(FailureTable& t, shell::frmMDI& m)
{
    const auto ps = erster(t, kPackschein);
    QWidget* w = ps ? t.menue(m, QStringLiteral("keyPackschein")) : nullptr;
    if (!w || !belegZeile(t, w, QStringLiteral("lvPackscheine"), QString::number(ps->first), QString::number(ps->second))
        || t.zeile(w, QStringLiteral("lvPositionen"), QStringLiteral("1"), 0) < 0)
        return nullptr;
    if (auto* lv = t.steuer<ui::ListView>(w, QStringLiteral("lvPositionen")))
        FailureTable::zeileKlicken(*lv, 0, true);
    for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
        if (auto* f = dynamic_cast<sales::frmPackscheinPositionBearbeiten*>(sub->widget()))
            return f;
    t.m_fuellfehler.append(QStringLiteral("the position editor did not open"));
    return nullptr;
}

// The cash sale's invoice chosen in the invoice overview; the row, or -1.
int barverkauf(FailureTable& t, QWidget* w)
{
    const int r = w ? t.zeile(w, QStringLiteral("lvRechnungen"), QStringLiteral("Barverkauf")) : -1;
    auto* lv = w ? t.steuer<ui::ListView>(w, QStringLiteral("lvRechnungen")) : nullptr;
    if (r < 0 || !lv)
        return -1;
    const QString nummer = lv->text(r, 0);
    beleg() = { nummer,
        t.db()
            .scalar(QStringLiteral("SELECT RechnungsJahr FROM VKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = ?"),
                { nummer.toLongLong() })
            .toString() };
    return r;
}

// The dunning control with the cash sale's invoice's notice of the first level chosen (written
// here once, as the dunning dialog writes it).
QWidget* mahnungen(FailureTable& t, shell::frmMDI& m)
{
    const auto rg = erster(t,
        QStringLiteral("SELECT k.RechnungsNr, k.RechnungsJahr FROM VKRechnungskopf k JOIN Auftragskopf a ON a.Mandant = "
                       "k.Mandant AND a.AuftragsNr = k.AuftragsNr AND a.AuftragsJahr = k.AuftragsJahr WHERE k.Mandant = 1 AND "
                       "a.AuftragsartID = 4 ORDER BY k.RechnungsNr DESC"));
    if (!rg)
        return nullptr;
    if (t.db()
            .query(QStringLiteral("SELECT 1 FROM Mahnungen WHERE Mandant = 1 AND RechnungsNr = ? AND RechnungsJahr = ?"),
                { rg->first, rg->second })
            .isEmpty()
        && !sales::modMahnwesen::MahnungErstellen(t.db(), t.session, { 1, t.session.lngStandort, 1, rg->first, rg->second })
                .erledigt()) {
        t.m_fuellfehler.append(QStringLiteral("no dunning notice to work on"));
        return nullptr;
    }
    QWidget* w = t.menue(m, QStringLiteral("keyMahnungskontrolle"));
    // the invoice's number is the list's sixth column
    if (!w || t.zeile(w, QStringLiteral("lvMahnungen"), QString::number(rg->first), 5) < 0)
        return nullptr;
    return w;
}

// The supplier invoice of the trading day's purchase order, chosen in the supplier invoice
// overview: both positions received in full, taken over and booked at their order prices (done
// here once, as the goods receipt and the invoice window do it).
QWidget* lieferantenrechnung(FailureTable& t, shell::frmMDI& m)
{
    namespace R = purchasing::modEKRechnung;
    const services::frame::DocumentKey& b = t.bestellungKey;
    const QString lieferant = b.partner.toString();
    const QString sql = QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM EKRechnungskopf WHERE Mandant = 1 AND "
                                       "RechnungsNrLieferant = 'LR-4711' ORDER BY RechnungsNr");
    if (t.db().query(sql).isEmpty()) {
        {
            db::UnitOfWork unit(t.db());
            for (const auto& [position, menge] : { std::pair { 1, 1500 }, std::pair { 2, 3 } })
                warehouse::modEinkauf::EKBestellpositionLieferung(
                    unit, { 1, b.standort, lieferant, b.nummer, b.jahr, position }, Decimal(menge), Decimal());
            warehouse::modEinkauf::BestellStatusUeberpruefen(unit, 1, b.standort, lieferant, b.nummer, b.jahr);
            unit.commit();
        }
        R::Kopf kopf;
        kopf.mandant = 1;
        kopf.standort = b.standort;
        kopf.lieferantID = lieferant;
        kopf.jahr = b.jahr;
        kopf.rechnungsNrLieferant = QStringLiteral("LR-4711");
        kopf.zahlungsbedingungID = 2;
        kopf.faelligkeit = QDate::currentDate().addDays(14);
        kopf.anwender = t.session.strAnwender;
        const services::frame::DocumentKey rechnung
            = R::Uebernehmen(t.db(), kopf, { { b.nummer, b.jahr, 1 }, { b.nummer, b.jahr, 2 } }, QDateTime::currentDateTime());
        const db::RowSet pos = t.db().query(QStringLiteral("SELECT Bestellposition, Menge, Preis, Rabatt FROM Bestellposition "
                                                           "WHERE Mandant = 1 AND BestellNr = ? AND Bestelljahr = ? ORDER BY "
                                                           "Bestellposition"),
            { b.nummer, b.jahr });
        qint32 n = 0;
        for (const db::Row r : pos)
            R::PositionBuchen(t.db(), rechnung, ++n,
                { r.decimal(QStringLiteral("Menge")), r.decimal(QStringLiteral("Preis")), r.decimal(QStringLiteral("Rabatt")),
                    {} },
                QDateTime::currentDateTime(), t.session.strAnwender);
    }
    const auto rg = erster(t, sql);
    QWidget* w = rg ? t.menue(m, QStringLiteral("keyEinkaufRechnungUebersicht")) : nullptr;
    if (!w || !belegZeile(t, w, QStringLiteral("lvRechnungen"), QString::number(rg->first), QString::number(rg->second)))
        return nullptr;
    return w;
}

// The table and the delivery note of the row being run, for readings that name what the action
// wrote (an invoice's number).
FailureTable* g_tabelle = nullptr;
qint64 g_lieferschein = 0;

// A new immediate order of the trading day's customer (two bottles of glass cleaner) processed
// to its posted delivery note, chosen in the delivery-note window: the order named in `beleg`.
QWidget* sofortauftrag(FailureTable& t, shell::frmMDI& m)
{
    namespace A = sales::modAuftrag;
    namespace V = sales::modVerkauf;
    A::Kopf k;
    k.mandant = 1;
    k.standortID = t.session.lngStandort;
    k.kundenID = t.auftragKey.partner.toInt();
    k.auftragsartID = 3;
    k.aussendienstID
        = t.db().scalar(QStringLiteral("SELECT AussendienstID FROM Kunden WHERE Mandant = 1 AND KundenID = ?"), { k.kundenID });
    k.bestelldatum = QDate::currentDate();
    k.liefertermin = QDate::currentDate().addDays(2);
    const db::RowSet artikel = t.db().query(
        QStringLiteral("SELECT a.ArtikelNr, a.MengeneinheitID, a.Standardpreis, u.ust FROM Artikelstamm a LEFT JOIN UST u ON "
                       "u.Mandant = a.Mandant AND u.USTID = a.USTID WHERE a.Mandant = 1 AND a.ArtikelNr = '10030'"));
    if (artikel.isEmpty()) {
        t.m_fuellfehler.append(QStringLiteral("no glass cleaner"));
        return nullptr;
    }
    A::Auftrag a;
    {
        db::UnitOfWork unit(t.db());
        a = A::KopfAnlegen(t.session, unit, k);
        A::Position p;
        p.artikelNr = QStringLiteral("10030");
        p.menge = Decimal(2);
        p.preis = artikel.first().decimal(QStringLiteral("Standardpreis"));
        p.preisProEinheitID = 1;
        p.preisProeinheit = Decimal(1);
        p.mengeneinheitID = artikel.first().value(QStringLiteral("MengeneinheitID"));
        p.versandLagerID = 1;
        p.ust = artikel.first().decimal(QStringLiteral("ust")).divided(Decimal(100), 6, Rounding::HalfEven);
        p.liefertermin = k.liefertermin;
        A::PositionSpeichern(t.session, unit, a, k.standortID, 1, p, A::Anlagestatus(unit, k));
        unit.commit();
    }
    V::Kontext ctx { t.session, t.db(), [](const V::Druck&) {} };
    V::PackscheinErstellen(ctx, 1, k.kundenID, k.standortID, a.nummer, a.jahr);
    const auto ls = erster(t,
        QStringLiteral("SELECT l.LieferscheinNr, l.LieferscheinJahr FROM Lieferscheinkopf l JOIN Packscheinkopf p ON "
                       "p.Mandant = l.Mandant AND p.PackscheinNr = l.PackscheinNr AND p.PackscheinJahr = l.PackscheinJahr "
                       "WHERE l.Mandant = 1 AND l.Verarbeitungsstatus = 80 AND p.AuftragsNr = %1 AND p.AuftragsJahr = %2")
            .arg(a.nummer)
            .arg(a.jahr));
    QWidget* w = ls ? t.menue(m, QStringLiteral("keyLieferschein")) : nullptr;
    if (!w || t.zeile(w, QStringLiteral("lvLieferscheine"), QString::number(ls->first), 0) < 0)
        return nullptr;
    g_tabelle = &t;
    g_lieferschein = ls->first;
    beleg() = { QString::number(a.nummer), QString::number(a.jahr) };
    return w;
}

// The document `key` held open for editing by another workstation (a session of its own at
// "KASSE-PC", as a window left open there holds it; made once, kept by a release that fails).
// The question "Bearbeitung freigeben" asks then, naming the holder; empty when it is not held.
QString gehalten(FailureTable& t, const services::document::Belegart& art, const services::frame::DocumentKey& key)
{
    namespace D = services::document;
    std::optional<D::Marke> marke;
    {
        db::UnitOfWork unit(t.db());
        marke = D::Bearbeitungsmarke(unit, art, key);
        unit.commit();
    }
    if (!marke) {
        const qint32 login
            = shell::modLogin::Anmelden(t.db(), t.session.lngMandant, t.session.lngPersonalID, QStringLiteral("KASSE-PC"));
        db::UnitOfWork unit(t.db());
        const D::Oeffnung o = D::BelegOeffnen(
            unit, art, key, { t.session.lngPersonalID, QStringLiteral("schulz"), QStringLiteral("KASSE-PC"), login });
        unit.commit();
        if (!o.geoeffnet()) {
            t.m_fuellfehler.append(QStringLiteral("the document could not be held open"));
            return {};
        }
        db::UnitOfWork lesen(t.db());
        marke = D::Bearbeitungsmarke(lesen, art, key);
        lesen.commit();
    }
    if (!marke)
        return {};
    return services::modLogbuch::Meldung(t.session, t.db(), D::kMeldungBearbeiter) + u' ' + marke->text() + QStringLiteral("\n\n")
        + services::modLogbuch::Meldung(t.session, t.db(), D::kMeldungFreigebenFrage);
}

} // namespace

QList<Fehlerzeile> zeilenKette()
{
    using services::frame::Integritaet;
    QList<Fehlerzeile> z;
    const QList<Stoerung> alle { Stoerung::Datenbank, Stoerung::Integritaet, Stoerung::LogbuchAuch };

    // --- order processing: the chain's head ---------------------------------------------------
    // The released standard order, "Verarbeitung starten": reservation and packing slip in one
    // step. A failure of the packing slip is logged as the packing slip's with the detailed box,
    // message 3 only when that row cannot be written.
    const auto verarbeiten = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        QWidget* w = t.menue(m, QStringLiteral("keyAuftragVerarbeiten"));
        if (w
            && !belegZeile(
                t, w, QStringLiteral("lvAuftraege"), QString::number(t.auftragKey.nummer), QString::number(t.auftragKey.jahr)))
            return nullptr;
        return w;
    };
    const auto starten = [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Verarbeitung starten")); };
    z.append(mitBeleg({ "frmAuftragsVerarbeiten", "Verarbeitung starten, Packschein",
        { .log = { QStringLiteral("PackscheinErstellen aus Modul modVerkauf|Fehler beim Anlegen des Packscheinkopfes aus "
                                  "Auftrag: %N") },
            .box = true,
            .ohneLog = 3 },
        "Packscheinkopf", "INSERT", verarbeiten, starten }));
    // The reservation of the same step failing: logged as the reservation's own routine.
    z.append(mitBeleg({ "frmAuftragsVerarbeiten", "Verarbeitung starten, Reservierung",
        { .log = { QStringLiteral("ReservierungErstellen aus Modul modVerkauf|Fehler beim Anlegen der Reservierungspositionen "
                                  "aus Auftrag: %N") },
            .box = true,
            .ohneLog = 3 },
        "AuftragsReservierungen", "INSERT", verarbeiten, starten }));

    // --- order control ----------------------------------------------------------------------------
    // The released order in the list of released orders.
    const auto kontrolle = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        QWidget* w = t.menue(m, QStringLiteral("keyAuftragsKontrolle"));
        if (!w || !t.waehlen(w, QStringLiteral("cmbVA"), QStringLiteral("Freigegeben"))
            || !belegZeile(
                t, w, QStringLiteral("lvAuftraege"), QString::number(t.auftragKey.nummer), QString::number(t.auftragKey.jahr)))
            return nullptr;
        return w;
    };
    // "Auftrag stornieren", question 52 answered "Ja": the cancellation's log-book row with the
    // detailed box, no message after it.
    z.append(mitBeleg({ "frmAuftragskontrolle", "Auftrag stornieren",
        { .log = { QStringLiteral("AuftragStorno aus Modul modVerkauf|Fehler beim stornieren der Auftrages aus AuftragsNr: "
                                  "%NAuftragsJahr = %J") },
            .box = true,
            .vorher = { QStringLiteral("52") } },
        "Auftragskopf", "UPDATE", kontrolle, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Auftrag stornieren"));
        } }));
    // "Auftrag freigeben", question 56 answered "Ja": the status step's failure. The description
    // leaves its report open: the list window's log-book row and message 13 (also after the log
    // writer's own box).
    z.append({ "frmAuftragskontrolle", "Auftrag freigeben",
        { .log = { QStringLiteral("VerarbeitungsstatusSetzen aus: frmAuftragskontrolle|Fehler beim Lesen der Liste") },
            .nachLog = 13,
            .ohneLog = 13,
            .vorher = { QStringLiteral("56") } },
        "Auftragskopf", "UPDATE", kontrolle, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Auftrag freigeben"));
        } });

    // "Auftragsbestätigung drucken" of the released order: printed (the print counts itself on
    // the order's head), then marked printed (20). A print that fails is the printing's (left
    // open by the description): the list window's log-book row and message 13, and no mark.
    z.append({ "frmAuftragskontrolle", "Auftragsbestätigung drucken",
        { .log = { QStringLiteral("ListeDrucken aus: frmAuftragskontrolle|Fehler beim Lesen der Liste") },
            .nachLog = 13,
            .ohneLog = 13 },
        "Auftragskopf", "UPDATE", kontrolle,
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Auftragsbestätigung drucken")); } });

    // --- packing slips ----------------------------------------------------------------------------
    const auto packscheine = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        const auto ps = erster(t, kPackschein);
        QWidget* w = ps ? t.menue(m, QStringLiteral("keyPackschein")) : nullptr;
        if (!w || !belegZeile(t, w, QStringLiteral("lvPackscheine"), QString::number(ps->first), QString::number(ps->second)))
            return nullptr;
        return w;
    };
    // "Lieferschein erstellen": the delivery note's failure as its creation logs it, with the
    // detailed box; message 3 only when that row cannot be written.
    z.append(mitBeleg({ "frmPackscheinVerarbeiten", "Lieferschein erstellen",
        { .log = { QStringLiteral("LieferscheinErstellen aus Modul modVerkauf|Fehler beim Anlegen des Lieferscheinkopfes aus "
                                  "PackscheinNr: %N") },
            .box = true,
            .ohneLog = 3 },
        "Lieferscheinkopf", "INSERT", packscheine,
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Lieferschein erstellen")); } }));
    // "Packschein stornieren", question 73 answered "Ja": the status step's failure (its report
    // left open by the description): its log-book row with the box, 3 when that cannot be written.
    z.append(mitBeleg({ "frmPackscheinVerarbeiten", "Packschein stornieren",
        { .log = { QStringLiteral("PackscheinVerarbeiten|Fehler beim Setzen des Status von PackscheinNr: %N") },
            .box = true,
            .ohneLog = 3,
            .vorher = { QStringLiteral("73") } },
        "Packscheinkopf", "UPDATE", packscheine, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Packschein stornieren"));
        } }));
    // The position editor: 6 packed instead of 12, question 61 answered "Ja". A failed change:
    // its log-book row with the box, then 4 (also without the row: 1 would say it was saved).
    z.append({ "frmPackscheinPositionBearbeiten", "Packmenge ändern",
        { .log = { QStringLiteral(
              "DatenAnlegenBearbeiten aus: frmPackscheinPositionBearbeiten|Fehler beim Speichern der Packscheinposition") },
            .box = true,
            .nachLog = 4,
            .ohneLog = 4,
            .vorher = { QStringLiteral("61") } },
        "Packscheinposition", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = positionseditor(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(7)"), QStringLiteral("6"));
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Packmenge ändern"));
        } });
    // The whole packed quantity typed: the position is removed after questions 61, 62 and 17;
    // a failure as the deletion service reports it (28 alone for a refusal by the rules).
    z.append({ "frmPackscheinPositionBearbeiten", "Position entfernen",
        { .log = { QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes") },
            .box = true,
            .nachLog = 5,
            .ohneLog = 5,
            .integritaet = Integritaet::Meldung,
            .integritaetsmeldung = 28,
            .vorher = { QStringLiteral("61"), QStringLiteral("62"), QStringLiteral("17") } },
        "Packscheinposition", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = positionseditor(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(7)"), QStringLiteral("12"));
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Packmenge ändern"));
        } });

    // --- delivery notes ---------------------------------------------------------------------------
    // The immediate order's posted delivery note, "Rechnung erstellen": the invoice's failure as
    // its creation logs it, with the box; 3 only without the row. No "invoicing has finished"
    // after a failure.
    z.append(mitBeleg({ "frmLieferscheinVerarbeiten", "Rechnung erstellen",
        { .log = { QStringLiteral("VKRechungErstellen aus Modul modVerkauf|Fehler beim Anlegen der VKRechnung aus "
                                  "LieferscheinNr: %N") },
            .box = true,
            .ohneLog = 3 },
        "VKRechnungskopf", "INSERT", [](FailureTable& t, shell::frmMDI& m) { return lieferschein(t, m, 80); },
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Rechnung erstellen")); } }));

    // The invoice of a new immediate order's posted delivery note, whose representative's
    // commission runs at invoicing: the commission row refused. The invoice stands and is
    // confirmed by its number; the run's failure is its own: its log-book row with the detailed
    // box and no message (a refusal by the rules too, where no row is there).
    z.append({ "frmLieferscheinVerarbeiten", "Rechnung erstellen, Provision",
        { .log = { QStringLiteral("ProvisonslaufStarten aus Modul modVerkauf|Fehler beim Anlegen des Provisionslauf für den "
                                  "AuftragsNr: %N AuftragsJahr = %J") },
            .box = true },
        "AussendienstProvisionen", "INSERT", sofortauftrag,
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Rechnung erstellen")); }, alle, nullptr,
        [](Stoerung s) -> std::optional<Gesehen> {
            FailureTable& t = *g_tabelle;
            const db::RowSet rg = t.db().query(
                QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM VKRechnungskopf WHERE Mandant = 1 AND LieferscheinNr = ?"),
                { g_lieferschein });
            const QString bestaetigt = rg.isEmpty() ? QStringLiteral("(no invoice)")
                                                    : services::modLogbuch::Meldung(t.session, t.db(), 1470) + u' '
                    + QString::number(rg.first().integer(QStringLiteral("RechnungsJahr"))) + u'-'
                    + QString::number(rg.first().integer(QStringLiteral("RechnungsNr")));
            if (s == Stoerung::LogbuchAuch)
                return Gesehen { { QStringLiteral("14"), bestaetigt }, {} };
            return Gesehen { { QStringLiteral("box"), bestaetigt },
                { QStringLiteral("ProvisonslaufStarten aus Modul modVerkauf|Fehler beim Anlegen des Provisionslauf für den "
                                 "AuftragsNr: %1 AuftragsJahr = %2")
                        .arg(beleg().nummer, beleg().jahr) } };
        } });

    // --- invoices ---------------------------------------------------------------------------------
    // The cash sale's invoice in the overview, "Zahlung buchen": 10,00 posted in the payment
    // dialog, question 80 answered "Ja". Its failure logged with the box, 3 only without the row.
    z.append(mitBeleg({ "frmVKRechnungBuchen", "Zahlung buchen",
        { .log = { QStringLiteral("VKRechnungBuchen aus Modul modVerkauf|Fehler beim buchen der Rechnung: %N-%J") },
            .box = true,
            .ohneLog = 3,
            .vorher = { QStringLiteral("80") } },
        "VKRechnungskopf", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyVerkaufRechnungDrucken"));
            const int r = w ? t.zeile(w, QStringLiteral("lvRechnungen"), QStringLiteral("Barverkauf")) : -1;
            auto* lv = w ? t.steuer<ui::ListView>(w, QStringLiteral("lvRechnungen")) : nullptr;
            if (r < 0 || !lv)
                return nullptr;
            const QString nummer = lv->text(r, 0);
            beleg() = { nummer,
                t.db()
                    .scalar(QStringLiteral("SELECT RechnungsJahr FROM VKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = ?"),
                        { nummer.toLongLong() })
                    .toString() };
            if (!t.funktion(w, QStringLiteral("Zahlung buchen")))
                return nullptr;
            QWidget* dialog = nullptr;
            for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
                if (auto* f = dynamic_cast<sales::frmVKRechnungBuchen*>(sub->widget()))
                    dialog = f;
            if (!dialog) {
                t.m_fuellfehler.append(QStringLiteral("the payment dialog did not open"));
                return nullptr;
            }
            t.tippen(dialog, QStringLiteral("txtDaten(6)"), QStringLiteral("10,00"));
            return dialog;
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Zahlung buchen"));
        } }));
    // The credit note of the cash sale's invoice: its first line ticked, one bottle. Its failure
    // logged with the box, then "could not be created" (also without the row).
    z.append(mitBeleg({ "frmVKGutschriftAusRechnung", "Gutschrift erstellen",
        { .log = { QStringLiteral("GutschriftAusRechnung aus Modul modVerkauf|Fehler beim Anlegen der Gutschrift aus Rechnung: "
                                  "%N") },
            .box = true,
            .nachLog = 1732,
            .ohneLog = 1732 },
        "VKRechnungskopf", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyVerkaufGutschrift"));
            auto* rechnungen = w ? t.steuer<ui::ListView>(w, QStringLiteral("lvRechnungen")) : nullptr;
            if (!rechnungen || rechnungen->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("no invoice to credit"));
                return nullptr;
            }
            FailureTable::zeileKlicken(*rechnungen, 0);
            beleg() = { rechnungen->text(0, 0), QString() };
            if (t.zeile(w, QStringLiteral("lvPositionen"), QStringLiteral("1"), 0) < 0)
                return nullptr;
            auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvGutschriftspositionen"));
            auto* g = dynamic_cast<sales::frmVKGutschriftAusRechnung*>(w);
            if (!liste || liste->rowCount() == 0 || !g) {
                t.m_fuellfehler.append(QStringLiteral("no line to credit"));
                return nullptr;
            }
            liste->setChecked(0, true);
            FailureTable::zeileKlicken(*liste, 0, true);
            if (!g->mengeneditor()->isVisible()) {
                t.m_fuellfehler.append(QStringLiteral("the quantity's editor did not open"));
                return nullptr;
            }
            g->mengeneditor()->setText(QStringLiteral("1"));
            QTest::keyClick(g->mengeneditor()->lineEdit(), Qt::Key_Return);
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Gutschrift erstellen")); } }));

    // --- offer control ------------------------------------------------------------------------------
    // The offer of the trading day among the entered offers. A failed status step is the list
    // window's (the description leaves it open): its log-book row and message 13, also after the
    // log writer's own box; nothing is printed after a failed mark.
    const auto angebote = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        QWidget* w = t.menue(m, QStringLiteral("keyVerkaufAngebotKontrolle"));
        if (!w || !t.waehlen(w, QStringLiteral("cmbVA"), QStringLiteral("Erfasst"))
            || !belegZeile(
                t, w, QStringLiteral("lvAngebote"), QString::number(t.angebotKey.nummer), QString::number(t.angebotKey.jahr)))
            return nullptr;
        return w;
    };
    const Lesart listenstatus {
        .log = { QStringLiteral("VerarbeitungsstatusSetzen aus: %W|Fehler beim Lesen der Liste") }, .nachLog = 13, .ohneLog = 13
    };
    const auto statusLesart = [listenstatus](const char* fenster, QStringList vorher) {
        Lesart l = listenstatus;
        l.log.first().replace(QStringLiteral("%W"), QString::fromUtf8(fenster));
        l.vorher = std::move(vorher);
        return l;
    };
    // "Stornieren", question 90 answered "Ja".
    z.append({ "frmAngebotskontrolle", "Stornieren", statusLesart("frmAngebotskontrolle", { QStringLiteral("90") }),
        "Angebotskopf", "UPDATE", angebote, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Stornieren"));
        } });
    // "Drucken" of an entered offer: marked printed before it is printed.
    z.append({ "frmAngebotskontrolle", "Drucken", statusLesart("frmAngebotskontrolle", {}), "Angebotskopf", "UPDATE", angebote,
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Drucken")); } });

    // --- purchase-order control ------------------------------------------------------------------
    // The purchase order of the trading day among the entered orders.
    const auto bestellungen = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        QWidget* w = t.menue(m, QStringLiteral("keyBestellkontrolle"));
        if (!w || !t.waehlen(w, QStringLiteral("cmbVA"), QStringLiteral("Erfasst"))
            || !belegZeile(t, w, QStringLiteral("lvBestellungen"), QString::number(t.bestellungKey.nummer),
                QString::number(t.bestellungKey.jahr)))
            return nullptr;
        return w;
    };
    // "Bestellung freigeben", question 26 answered "Ja".
    z.append({ "frmBestellkontrolle", "Bestellung freigeben", statusLesart("frmBestellkontrolle", { QStringLiteral("26") }),
        "Bestellkopf", "UPDATE", bestellungen, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Bestellung freigeben"));
        } });
    // "Bestellung stornieren", question 27 answered "Ja".
    z.append({ "frmBestellkontrolle", "Bestellung stornieren", statusLesart("frmBestellkontrolle", { QStringLiteral("27") }),
        "Bestellkopf", "UPDATE", bestellungen, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Bestellung stornieren"));
        } });
    // "Bestellung abschließen", question 29 answered "Ja".
    z.append({ "frmBestellkontrolle", "Bestellung abschließen", statusLesart("frmBestellkontrolle", { QStringLiteral("29") }),
        "Bestellkopf", "UPDATE", bestellungen, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Bestellung abschließen"));
        } });
    // "Bestellung drucken": printed (the report's command marks the order's head), then marked
    // printed. A print that fails reports itself: the list window's row for the print, 13, and
    // no mark.
    z.append({ "frmBestellkontrolle", "Bestellung drucken",
        { .log = { QStringLiteral("ListeDrucken aus: frmBestellkontrolle|Fehler beim Lesen der Liste") },
            .nachLog = 13,
            .ohneLog = 13 },
        "Bestellkopf", "UPDATE", bestellungen,
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Bestellung drucken")); } });

    // --- commission ---------------------------------------------------------------------------------
    // The representative of the trading day's first order with its commission row (the run
    // started here once, as the chain starts it), "Abrechnen und drucken". The settlement's
    // failure (the description leaves it open) is the list window's: its log-book row and
    // message 13; nothing is printed.
    z.append({ "frmVKAussendienstProvisionen", "Abrechnen und drucken",
        { .log = { QStringLiteral("Abrechnen aus: frmVKAussendienstProvisionen|Fehler beim Lesen der Liste") },
            .nachLog = 13,
            .ohneLog = 13 },
        "AussendienstProvisionen", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            namespace V = sales::modVerkauf;
            const services::frame::DocumentKey& a = t.auftragKey;
            const qint32 kunde = a.partner.toInt();
            const qint32 vertreter = t.db()
                                         .scalar(QStringLiteral("SELECT AussendienstID FROM Kunden WHERE Mandant = 1 AND "
                                                                "KundenID = ?"),
                                             { kunde })
                                         .toInt();
            V::Kontext ctx { t.session, t.db(), [](const V::Druck&) {} };
            if (vertreter == 0
                || (!V::ProvisionVorhanden(t.db(), 1, kunde, a.nummer, a.jahr, vertreter)
                    && !V::ProvisonslaufStarten(ctx, 1, kunde, a.nummer, a.jahr, vertreter).erledigt())) {
                t.m_fuellfehler.append(QStringLiteral("no commission row to settle"));
                return nullptr;
            }
            QWidget* w = t.menue(m, QStringLiteral("keyVerkaufRechnungProvision"));
            if (!w || !t.waehlenIn(w, QStringLiteral("cmbAussendienst"), 1, QString::number(vertreter))
                || t.zeile(w, QStringLiteral("lvProvisionen"), QString::number(a.nummer), 0) < 0)
                return nullptr;
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Abrechnen und drucken")); } });

    // --- dunning ------------------------------------------------------------------------------------
    // The cash sale's invoice in the overview, "Mahnung erstellen" (question 404 for an invoice
    // not yet due answered "Ja"), the first level chosen in the dialog, "Mahnung erstellen". A
    // refusal by the rules (a notice of that level exists): 403 alone; any other failure: its
    // log-book row without the detailed box and message 3; then 401 in either case.
    z.append({ "frmMahnungErstellen", "Mahnung erstellen",
        { .log = { QStringLiteral("MahnungErstellen aus Modul: modMahnwesen|Fehler beim Speichern der Mahnung") },
            .nachLog = 3,
            .ohneLog = 3 },
        "Mahnungen", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyVerkaufRechnungDrucken"));
            if (barverkauf(t, w) < 0)
                return nullptr;
            t.ja(true);
            const bool lief = t.funktion(w, QStringLiteral("Mahnung erstellen"));
            t.ja(false);
            t.dialogs.noted.clear();
            QWidget* dialog = nullptr;
            for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
                if (auto* f = dynamic_cast<sales::frmMahnungErstellen*>(sub->widget()))
                    dialog = f;
            if (!lief || !dialog) {
                t.m_fuellfehler.append(QStringLiteral("the dunning dialog did not open"));
                return nullptr;
            }
            t.waehlen(dialog, QStringLiteral("cmbMahnstufen"), QStringLiteral("1. Mahnung"));
            return dialog;
        },
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Mahnung erstellen")); }, alle, nullptr,
        [](Stoerung s) -> std::optional<Gesehen> {
            const QString zeile = QStringLiteral("MahnungErstellen aus Modul: modMahnwesen|Fehler beim Speichern der Mahnung");
            if (s == Stoerung::Integritaet)
                return Gesehen { { QStringLiteral("403"), QStringLiteral("401") }, {} };
            if (s == Stoerung::LogbuchAuch)
                return Gesehen { { QStringLiteral("14"), QStringLiteral("3"), QStringLiteral("401") }, {} };
            return Gesehen { { QStringLiteral("3"), QStringLiteral("401") }, { zeile } };
        } });
    // The dunning control, the notice of the cash sale's invoice: "Mahnung löschen" (question 17
    // answered "Ja"). Its failure: the module's log-book row without the box, then message 13
    // (the description shows nothing further); a refusal by the rules as the deletion service
    // tells it: 28 alone.
    z.append({ "frmMahnungskontrolle", "Mahnung löschen",
        { .log = { QStringLiteral("MahnungLoeschen aus Modul: modMahnwesen|Fehler beim Löschen der Mahnung") },
            .nachLog = 13,
            .ohneLog = 13,
            .integritaet = Integritaet::Meldung,
            .integritaetsmeldung = 28,
            .vorher = { QStringLiteral("17") } },
        "Mahnungen", "DELETE", mahnungen, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Mahnung löschen"));
        } });
    // "Mahnung erledigt": the module's log-book row without the box, then message 13.
    z.append({ "frmMahnungskontrolle", "Mahnung erledigt",
        { .log = { QStringLiteral("MahnungErledigtJN aus Modul: modMahnwesen|Fehler beim setzten des Kennzeichen ErledigtJN") },
            .nachLog = 13,
            .ohneLog = 13 },
        "Mahnungen", "UPDATE", mahnungen,
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Mahnung erledigt")); } });

    // --- supplier invoices (after the purchase-order control: the order is received here) -----
    // The overview, "Zahlung buchen": the payment dialog posts what is due, question 80 answered
    // "Ja". Its failure: the log-book row with the detailed box, 3 only without the row.
    z.append(mitBeleg({ "frmEKRechnungBuchen", "Zahlung buchen",
        { .log = { QStringLiteral("EKRechnungBuchen aus Modul modEinkauf|Fehler beim buchen der Rechnung: %N-%J") },
            .box = true,
            .ohneLog = 3,
            .vorher = { QStringLiteral("80") } },
        "EKRechnungskopf", "UPDATE", lieferantenrechnung, [](FailureTable& t, QWidget* w) {
            auto* box = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
            // the entry chosen; its "Ausführen" opens the dialog, which waits for the person
            for (int r = 0; box && r < box->rowCount(); ++r)
                for (int k = 1; k <= box->columnCount(); ++k)
                    if (box->cell(r, k) == QStringLiteral("Zahlung buchen"))
                        box->setListIndex(r);
            t.ja(true);
            t.imDialog(w, QStringLiteral("cmdAusfuehren"),
                [&t](QWidget& dialog) { t.funktion(&dialog, QStringLiteral("Zahlung buchen")); });
        } }));
    // "Rechnung abschließen", question 45 answered "Ja": the status step's failure is the list
    // window's (the description leaves it open): its log-book row and message 13.
    z.append({ "frmEKRechnungUebersicht", "Rechnung abschließen",
        { .log = { QStringLiteral("RechnungsstatusSetzen aus: frmEKRechnungUebersicht|Fehler beim Lesen der Liste") },
            .nachLog = 13,
            .ohneLog = 13,
            .vorher = { QStringLiteral("45") } },
        "EKRechnungskopf", "UPDATE", lieferantenrechnung, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Rechnung abschließen"));
        } });
    // "Rechnung drucken": printed (the report's command marks the invoice's head), then marked
    // printed. A print that fails reports itself, and no mark follows.
    z.append({ "frmEKRechnungUebersicht", "Rechnung drucken",
        { .log = { QStringLiteral("ListeDrucken aus: frmEKRechnungUebersicht|Fehler beim Lesen der Liste") },
            .nachLog = 13,
            .ohneLog = 13 },
        "EKRechnungskopf", "UPDATE", lieferantenrechnung,
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Rechnung drucken")); } });

    // The delivery note made from the commission order's packing slip (made here once).
    // "Lieferschein buchen", question 65 answered "Ja": the posting's failure logged as the
    // delivery note's creation logs it, with the box; 3 only without the row; no "posted".
    z.append(mitBeleg({ "frmLieferscheinVerarbeiten", "Lieferschein buchen",
        { .log = { QStringLiteral("LieferscheinErstellen aus Modul modVerkauf|Fehler beim Buchen des Lieferscheins: %N") },
            .box = true,
            .ohneLog = 3,
            .vorher = { QStringLiteral("65") } },
        "Lieferscheinkopf", "UPDATE", [](FailureTable& t, shell::frmMDI& m) { return lieferschein(t, m, 60); },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Lieferschein buchen"));
        } }));
    // "Lieferschein stornieren", question 72 answered "Ja": the status step's failure.
    z.append(mitBeleg({ "frmLieferscheinVerarbeiten", "Lieferschein stornieren",
        { .log = { QStringLiteral("LieferscheinVerarbeiten|Fehler beim Setzen des Status von LieferscheinNr: %N") },
            .box = true,
            .ohneLog = 3,
            .vorher = { QStringLiteral("72") } },
        "Lieferscheinkopf", "UPDATE", [](FailureTable& t, shell::frmMDI& m) { return lieferschein(t, m, 60); },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Lieferschein stornieren"));
        } }));
    // "Lieferschein drucken" of the delivery note made: marked printed (70), then printed. The
    // mark's failure as the status steps' (its report left open by the description), and
    // nothing printed after it.
    z.append(mitBeleg({ "frmLieferscheinVerarbeiten", "Lieferschein drucken",
        { .log = { QStringLiteral("LieferscheinVerarbeiten|Fehler beim Setzen des Status von LieferscheinNr: %N") },
            .box = true,
            .ohneLog = 3 },
        "Lieferscheinkopf", "UPDATE", [](FailureTable& t, shell::frmMDI& m) { return lieferschein(t, m, 60); },
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Lieferschein drucken")); } }));

    // The manual reservation: the released order opened for editing from the order control
    // (question 58 answered "Ja"; its order type set to allow reservation by hand, as the code
    // table's window sets it), its first position, "Reservieren", the first unit of the stock
    // tree, one piece, "Reservieren". The description's row write tells nobody of its failure;
    // here it is told: the window's log-book row without the box and message 13.
    z.append({ "frmAuftragReservierung", "Reservieren",
        { .log = { QStringLiteral("Reservieren aus: frmAuftragReservierung|Fehler beim Schreiben der Reservierung") },
            .nachLog = 13,
            .ohneLog = 13 },
        "AuftragsReservierungen", "INSERT",
        [kontrolle](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            t.exec(QStringLiteral("UPDATE Auftragsarten SET ReservierenJN = 1 WHERE Mandant = 1 AND AuftragsartID = 1"));
            QWidget* k = kontrolle(t, m);
            if (!k)
                return nullptr;
            t.ja(true);
            t.funktion(k, QStringLiteral("Auftrag bearbeiten"));
            t.ja(false);
            QWidget* auftrag = nullptr;
            for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
                if (sub->widget()->objectName() == u"frmAuftrag")
                    auftrag = sub->widget();
            auto* positionen = auftrag ? t.steuer<ui::ListView>(auftrag, QStringLiteral("lvPositionen")) : nullptr;
            if (!positionen || positionen->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("the order window shows no position"));
                return nullptr;
            }
            FailureTable::zeileKlicken(*positionen, 0, true);
            t.klicken(auftrag, QStringLiteral("cmdReservieren"));
            sales::frmAuftragReservierung* w = nullptr;
            for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
                if (auto* f = dynamic_cast<sales::frmAuftragReservierung*>(sub->widget()))
                    w = f;
            auto* baum = w ? w->control<ui::TreeView>(QStringLiteral("tvTable")) : nullptr;
            if (!baum) {
                t.m_fuellfehler.append(QStringLiteral("the reservation window did not open"));
                return nullptr;
            }
            for (int i = 1; i <= baum->nodeCount() && w->gewaehlteEinheit() == 0; ++i) {
                baum->setCurrentNode(i);
                Q_EMIT baum->nodeClicked(i, baum->nodeKey(i));
            }
            if (w->gewaehlteEinheit() == 0) {
                t.m_fuellfehler.append(QStringLiteral("the stock tree offers no unit"));
                return nullptr;
            }
            t.tippen(w, QStringLiteral("txtArtikel(3)"), QStringLiteral("1"));
            t.dialogs.noted.clear();
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdReservieren")); } });
    // The same order reserved by hand first: the deletion of its reservation rows failing is
    // logged as that routine's own.
    z.append(mitBeleg({ "frmAuftragskontrolle", "Auftrag stornieren, Reservierungen löschen",
        { .log = { QStringLiteral("AuftragReservierungLoeschen aus Modul modVerkauf|Fehler beim löschen der "
                                  "Auftragsreservierungen aus AuftragsNr: %NAuftragsJahr = %J") },
            .box = true,
            .vorher = { QStringLiteral("52") } },
        "AuftragsReservierungen", "DELETE",
        [kontrolle](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            namespace V = sales::modVerkauf;
            const services::frame::DocumentKey& a = t.auftragKey;
            if (!V::ReservierungVorhanden(t.db(), a.mandant, a.nummer, a.jahr)) {
                db::UnitOfWork unit(t.db());
                qint32 nr = 1;
                const QString artikel = t.db()
                                            .scalar(QStringLiteral("SELECT ArtikelNr FROM Auftragsposition WHERE Mandant = ? "
                                                                   "AND AuftragsNr = ? AND AuftragsJahr = ? AND "
                                                                   "Auftragsposition = 1"),
                                                { a.mandant, a.nummer, a.jahr })
                                            .toString();
                V::ReservierungErstellen(
                    t.session, unit, a.mandant, a.standort, a.nummer, a.jahr, 1, 1, false, artikel, Decimal(5), nr);
                unit.commit();
            }
            if (!V::ReservierungVorhanden(t.db(), a.mandant, a.nummer, a.jahr)) {
                t.m_fuellfehler.append(QStringLiteral("the order could not be reserved"));
                return nullptr;
            }
            return kontrolle(t, m);
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Auftrag stornieren"));
        } }));
    // Last, as it processes the trading day's first order: its packing slip (40), "Packschein
    // drucken": marked printed (50), then printed. The mark's failure as the status steps' (its
    // report left open by the description), and nothing printed after it.
    z.append(mitBeleg({ "frmPackscheinVerarbeiten", "Packschein drucken",
        { .log = { QStringLiteral("PackscheinVerarbeiten|Fehler beim Setzen des Status von PackscheinNr: %N") },
            .box = true,
            .ohneLog = 3 },
        "Packscheinkopf", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            namespace V = sales::modVerkauf;
            const QString sql = QStringLiteral("SELECT PackscheinNr, PackscheinJahr FROM Packscheinkopf WHERE Mandant = 1 AND "
                                               "Verarbeitungsstatus = 40 ORDER BY PackscheinNr");
            if (t.db().query(sql).isEmpty()) {
                V::Kontext ctx { t.session, t.db(), [](const V::Druck&) {} };
                const services::frame::DocumentKey& a = t.auftragKey;
                V::PackscheinErstellen(ctx, 1, a.partner.toInt(), a.standort, a.nummer, a.jahr);
            }
            const auto ps = erster(t, sql);
            QWidget* w = ps ? t.menue(m, QStringLiteral("keyPackschein")) : nullptr;
            if (!w || !belegZeile(t, w, QStringLiteral("lvPackscheine"), QString::number(ps->first), QString::number(ps->second)))
                return nullptr;
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Packschein drucken")); } }));

    // --- the invoice overview: "Drucken" of an invoice at 90 -----------------------------------------
    // An invoice not yet printed (one the invoicing rows above left at 90, else the invoice of a
    // new immediate order's posted delivery note, made here), chosen in the overview: marked
    // printed (100) on its whole chain before it is printed. The mark's failure is the list
    // window's (the description leaves it open): its log-book row and message 13, also after
    // the log writer's own box; nothing is printed after it.
    z.append({ "frmVKRechnungUebersicht", "Drucken",
        { .log = { QStringLiteral("BelegstatusSetzen aus: frmVKRechnungUebersicht|Fehler beim Lesen der Liste") },
            .nachLog = 13,
            .ohneLog = 13 },
        "VKRechnungskopf", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            namespace V = sales::modVerkauf;
            // the overview's rows at 90 (its ninth column the status)
            const auto berechnet = [&t, &m]() -> QWidget* {
                QWidget* w = t.menue(m, QStringLiteral("keyVerkaufRechnungDrucken"));
                auto* lv = w ? t.steuer<ui::ListView>(w, QStringLiteral("lvRechnungen")) : nullptr;
                for (int r = 0; lv && r < lv->rowCount(); ++r)
                    if (lv->text(r, 8) == u"90") {
                        FailureTable::zeileKlicken(*lv, r);
                        return w;
                    }
                return nullptr;
            };
            if (QWidget* w = berechnet())
                return w;
            if (!sofortauftrag(t, m))
                return nullptr;
            const db::RowSet ls = t.db().query(QStringLiteral("SELECT LieferscheinJahr, AuftragsNr, AuftragsJahr, KundenID "
                                                              "FROM Lieferscheinkopf WHERE Mandant = 1 AND LieferscheinNr = ?"),
                { g_lieferschein });
            if (ls.isEmpty()) {
                t.m_fuellfehler.append(QStringLiteral("the immediate order has no delivery note"));
                return nullptr;
            }
            const db::Row r = ls.first();
            V::Kontext ctx { t.session, t.db(), [](const V::Druck&) {} };
            V::VKRechungErstellen(ctx, 1, t.session.lngStandort, g_lieferschein,
                qint32(r.integer(QStringLiteral("LieferscheinJahr"))), r.integer(QStringLiteral("AuftragsNr")),
                qint32(r.integer(QStringLiteral("AuftragsJahr"))), false, false, qint32(r.integer(QStringLiteral("KundenID"))),
                0);
            QWidget* w = berechnet();
            if (!w)
                t.m_fuellfehler.append(QStringLiteral("no invoice at 90 in the overview"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Drucken")); } });

    // --- documents held open by another workstation: "Bearbeitung freigeben" -----------------------
    // Last, as the document stays held after the release fails. The order, the offer and the
    // purchase order of the trading day held open at "KASSE-PC", among the documents open for
    // editing; the entry's question naming the holder answered "Ja". The release's failure is
    // the list window's (the description leaves it open): its log-book row and message 13, also
    // after the log writer's own box; the mark stays.
    struct Freigabe {
        const char* fenster;
        const char* key;
        const char* liste;
        const services::document::Belegart& (*art)();
        services::frame::DocumentKey FailureTable::*beleg;
        const char* tabelle;
    };
    const Freigabe freigaben[] = {
        { "frmAuftragskontrolle", "keyAuftragsKontrolle", "lvAuftraege", sales::Auftragsbeleg, &FailureTable::auftragKey,
            "Auftragskopf" },
        { "frmAngebotskontrolle", "keyVerkaufAngebotKontrolle", "lvAngebote", sales::Angebotsbeleg, &FailureTable::angebotKey,
            "Angebotskopf" },
        { "frmBestellkontrolle", "keyBestellkontrolle", "lvBestellungen", purchasing::Bestellbeleg, &FailureTable::bestellungKey,
            "Bestellkopf" },
    };
    for (const Freigabe& f : freigaben) {
        auto frage = std::make_shared<QString>();
        const Lesart lesart { .log = { QStringLiteral("BearbeitungFreigeben aus: ") + QString::fromUtf8(f.fenster)
                                  + QStringLiteral("|Fehler beim Lesen der Liste") },
            .nachLog = 13,
            .ohneLog = 13 };
        z.append({ f.fenster, "Bearbeitung freigeben", lesart, f.tabelle, "UPDATE",
            [f, frage](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                const services::frame::DocumentKey& key = t.*f.beleg;
                *frage = gehalten(t, f.art(), key);
                if (frage->isEmpty())
                    return nullptr;
                QWidget* w = t.menue(m, QString::fromUtf8(f.key));
                if (!w || !t.waehlen(w, QStringLiteral("cmbVA"), QStringLiteral("In Bearbeitung"))
                    || !belegZeile(t, w, QString::fromUtf8(f.liste), QString::number(key.nummer), QString::number(key.jahr)))
                    return nullptr;
                return w;
            },
            [](FailureTable& t, QWidget* w) {
                t.ja(true);
                t.funktion(w, QStringLiteral("Bearbeitung freigeben"));
            },
            alle, nullptr,
            [f, lesart, frage](Stoerung s) -> std::optional<Gesehen> {
                Fehlerzeile mitFrage { f.fenster, "Bearbeitung freigeben", lesart, f.tabelle, "UPDATE", {}, {} };
                mitFrage.lesart.vorher = { *frage };
                return erwartet(mitFrage, s);
            } });
    }
    return z;
}

} // namespace tarvik::test
