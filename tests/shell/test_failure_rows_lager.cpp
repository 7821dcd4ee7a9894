// The failure table's rows of this area: one per window and writing action, read from the
// window's description.
#include "db/UnitOfWork.h"
#include "services/modLogbuch.h"
#include "shell/mainwindow/frmMDI.h"
#include "test_failure_table.h"
#include "warehouse/engine/modEinkauf.h"
#include "warehouse/posting/frmBestellpositionenLager.h"
#include "warehouse/posting/frmLagerbuchung.h"
#include "warehouse/posting/modBuchungserfassung.h"
#include "warehouse/stocktaking/frmInventur.h"

#include <QMimeData>
#include <QToolButton>
#include <memory>

namespace tarvik::test {

namespace {

using services::frame::Integritaet;

const QString kLieferant = QStringLiteral("70002"); // the demo article's supplier

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// The window of a menu entry, opened in the tool bar's create mode (`anlegen`) or edit mode.
QWidget* imModus(FailureTable& t, shell::frmMDI& m, const char* key, bool anlegen)
{
    if (m.bolAnlageModus() != anlegen && m.btnBearbeiten())
        m.btnBearbeiten()->click();
    if (m.bolAnlageModus() != anlegen)
        t.m_fuellfehler.append(QStringLiteral("the tool bar's mode could not be switched"));
    return t.menue(m, QString::fromLatin1(key));
}

// The tab `i` of the window brought to the front with a click on it.
bool reiter(FailureTable& t, QWidget* w, int i)
{
    auto* tabs = t.steuer<ui::TabControl>(w, QStringLiteral("SSTab"));
    if (!tabs || i >= tabs->count())
        return false;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    QCoreApplication::processEvents();
    if (tabs->currentIndex() != i)
        t.m_fuellfehler.append(QStringLiteral("tab %1 not shown").arg(i));
    return tabs->currentIndex() == i;
}

// A choice box's row of that bound value, chosen.
bool gewaehlt(FailureTable& t, QWidget* w, const char* combo, const QVariant& wert)
{
    auto* c = t.steuer<ui::LookupCombo>(w, QString::fromLatin1(combo));
    if (!c)
        return false;
    c->setFocus();
    c->setValue(wert);
    Q_EMIT c->clicked();
    QCoreApplication::processEvents();
    if (!c->hasValue())
        t.m_fuellfehler.append(QString::fromLatin1(combo) + QStringLiteral(" offers no ") + wert.toString());
    return c->hasValue();
}

// The function-box entry `id` run with "Ausführen" on the tab in front, the change reason given.
void ausfuehren(FailureTable& t, QWidget* w, const char* id)
{
    auto* box = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
    if (!box)
        return;
    box->setValue(QString::fromLatin1(id));
    QCoreApplication::processEvents();
    if (box->value() != QString::fromLatin1(id))
        t.m_fuellfehler.append(QStringLiteral("no function-box entry ") + QString::fromLatin1(id));
    else
        t.mitGrund(w, QStringLiteral("cmdAusfuehren"));
}

// The reading of a master-data save (a log-book row without the detailed box, then message 3 for
// a new row and 4 for a change, also when the log book refused its row; a refusal by the
// database's rules is one of its failures).
Lesart stammsatz(const char* funktion, const char* eintrag, bool neu)
{
    return { .log = { S(funktion) + QStringLiteral(" aus: frmLagerstamm|") + S(eintrag) },
        .nachLog = neu ? 3 : 4,
        .ohneLog = neu ? 3 : 4 };
}

// The deletion service's reading: question 17 answered "Ja", then message 28 for a refusal by the
// database's rules, else its log-book row with the detailed box and message 5.
Lesart loeschdienst()
{
    return { .log = { QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes") },
        .box = true,
        .nachLog = 5,
        .ohneLog = 5,
        .integritaet = Integritaet::Meldung,
        .integritaetsmeldung = 28,
        .vorher = { QStringLiteral("17") } };
}

void loeschen(FailureTable& t, QWidget* w)
{
    t.ja(true);
    ausfuehren(t, w, "2");
}

// --- the warehouse structure --------------------------------------------------------------------

// The demo's warehouse in edit mode, the level `ebene` (0 warehouse, 1 area, 2 zone, 3 bin) in
// front, its first area and zone chosen on the way.
QWidget* struktur(FailureTable& t, shell::frmMDI& m, int ebene)
{
    QWidget* w = imModus(t, m, "keyAdressenLagerstamm", false);
    if (!w || ebene == 0)
        return w;
    reiter(t, w, 1);
    if (ebene == 1)
        return w;
    t.zeile(w, QStringLiteral("lvLagerbereich"), QStringLiteral("1"), 0);
    reiter(t, w, 2);
    if (ebene == 2)
        return w;
    t.zeile(w, QStringLiteral("lvLagerzonen"), QStringLiteral("1"), 0);
    reiter(t, w, 3);
    return w;
}

void strukturZeilen(QList<Fehlerzeile>& z)
{
    // A new warehouse: its site and name typed in create mode.
    z.append({ "frmLagerstamm", "Lager speichern, neuer Satz",
        stammsatz("DatenAnlegenBearbeiten", "Fehler beim Speichern des Lagers", true), "Lager", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = imModus(t, m, "keyAdressenLagerstamm", true);
            if (w) {
                gewaehlt(t, w, "cmbStandorte", 1);
                t.tippen(w, QStringLiteral("txtDaten(1)"), QStringLiteral("Neues Regal"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { ausfuehren(t, w, "1"); } });
    z.append({ "frmLagerstamm", "Lager speichern, geänderter Satz",
        stammsatz("DatenAnlegenBearbeiten", "Fehler beim Speichern des Lagers", false), "Lager", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = struktur(t, m, 0);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(1)"), QStringLiteral("Hauptlager Nord"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { ausfuehren(t, w, "1"); } });
    z.append({ "frmLagerstamm", "Lager löschen", loeschdienst(), "Lager", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) { return struktur(t, m, 0); }, loeschen });

    // Areas and zones: a new one (its "Neu" button), the first one changed, the first deleted.
    struct Ebene {
        int ebene;
        const char* was;
        const char* tabelle;
        const char* funktion;
        const char* eintrag;
        const char* liste;
        const char* neu;
        QList<std::pair<const char*, const char*>> felder;
    };
    const Ebene ebenen[] = {
        { 1, "Lagerbereich", "Lagerbereiche", "DatenAnlegenBearbeitenLagerbereich", "Fehler beim Speichern der Lagerbereiche",
            "lvLagerbereich", "cmdNeuBereich", { { "txtDaten(8)", "Halle Neu" } } },
        { 2, "Lagerzone", "Lagerzonen", "DatenAnlegenBearbeitenLagerzone", "Fehler beim Speichern der Lagerzonen", "lvLagerzonen",
            "cmdNeuZone",
            { { "txtDaten(12)", "Zone Neu" }, { "txtDaten(13)", "2" }, { "txtDaten(14)", "3" }, { "txtDaten(15)", "2" } } },
    };
    for (const Ebene& e : ebenen) {
        for (const bool neu : { true, false }) {
            z.append({ "frmLagerstamm",
                e.ebene == 1 ? (neu ? "Lagerbereich speichern, neuer Satz" : "Lagerbereich speichern, geänderter Satz")
                             : (neu ? "Lagerzone speichern, neuer Satz" : "Lagerzone speichern, geänderter Satz"),
                stammsatz(e.funktion, e.eintrag, neu), e.tabelle, neu ? "INSERT" : "UPDATE",
                [e, neu](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                    QWidget* w = struktur(t, m, e.ebene);
                    if (!w)
                        return w;
                    if (neu)
                        t.klicken(w, S(e.neu));
                    else
                        t.zeile(w, S(e.liste), QStringLiteral("1"), 0);
                    for (const auto& [box, text] : e.felder)
                        if (neu || QString::fromLatin1(box) != QStringLiteral("txtDaten(13)"))
                            t.tippen(w, S(box), S(text));
                    return w;
                },
                [](FailureTable& t, QWidget* w) { ausfuehren(t, w, "1"); } });
        }
        z.append(
            { "frmLagerstamm", e.ebene == 1 ? "Lagerbereich löschen" : "Lagerzone löschen", loeschdienst(), e.tabelle, "DELETE",
                [e](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                    QWidget* w = struktur(t, m, e.ebene);
                    if (w)
                        t.zeile(w, S(e.liste), QStringLiteral("1"), 0);
                    return w;
                },
                loeschen });
    }

    // Bins of the zone: a new bin (no row checked), the first bin taken into editing (its row
    // checked) and changed, the last bin (holding no stock) deleted. A second bin of a name the
    // zone holds is the server's refusal by its rules: message 21, no log-book row. A change
    // writes neither the bin's name nor its position: a refusal by the rules there is a failed
    // change as any other.
    for (const bool neu : { true, false }) {
        Lesart l = stammsatz("DatenAnlegenBearbeitenStellplatz", "Fehler beim Speichern der Stellplätze", neu);
        if (neu) {
            l.integritaet = Integritaet::Meldung;
            l.integritaetsmeldung = 21;
        }
        z.append({ "frmLagerstamm", neu ? "Stellplatz speichern, neuer Satz" : "Stellplatz speichern, geänderter Satz", l,
            "Stellplaetze", neu ? "INSERT" : "UPDATE",
            [neu](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = struktur(t, m, 3);
                if (!w)
                    return w;
                auto* lv = t.steuer<ui::ListView>(w, QStringLiteral("lvStellplaetze"));
                if (!lv || lv->rowCount() == 0) {
                    t.m_fuellfehler.append(QStringLiteral("the zone lists no bin"));
                    return nullptr;
                }
                if (neu) {
                    t.klicken(w, QStringLiteral("cmdNeuStellplatz"));
                    for (const auto& [box, text] : { std::pair { "txtDaten(19)", "9" }, std::pair { "txtDaten(20)", "9" },
                             std::pair { "txtDaten(21)", "9" }, std::pair { "txtDaten(22)", "1" },
                             std::pair { "txtDaten(23)", "1" }, std::pair { "txtDaten(24)", "1" } })
                        t.tippen(w, S(box), S(text));
                    gewaehlt(t, w, "cmbPackmittelID", 1);
                    gewaehlt(t, w, "cmbMengeneinheit", 1);
                } else {
                    FailureTable::zeileKlicken(*lv, 0);
                    lv->setChecked(0, true);
                    QCoreApplication::processEvents();
                    t.tippen(w, QStringLiteral("txtDaten(22)"), QStringLiteral("2"));
                }
                return w;
            },
            [](FailureTable& t, QWidget* w) { ausfuehren(t, w, "1"); } });
    }
    z.append({ "frmLagerstamm", "Stellplatz löschen", loeschdienst(), "Stellplaetze", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = struktur(t, m, 3);
            auto* lv = w ? t.steuer<ui::ListView>(w, QStringLiteral("lvStellplaetze")) : nullptr;
            if (!lv || lv->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("the zone lists no bin"));
                return nullptr;
            }
            FailureTable::zeileKlicken(*lv, lv->rowCount() - 1);
            return w;
        },
        loeschen });
}

// --- automatic bin creation ----------------------------------------------------------------------

void stellplatzanlageZeilen(QList<Fehlerzeile>& z)
{
    // A run into the demo's first zone, in its aisle 7, where no bin lies yet. A refusal by the
    // server's rules: message 21, no log-book row; any other failure: the log-book row, then
    // message 1 when it was written and message 0 when it was not, both with the error icon (the
    // bins before the failed one stay saved).
    z.append({ "frmStellplatzanlageAutomatisch", "Stellplätze anlegen",
        { .log = { QStringLiteral("DatenAnlegenStellplaetze aus: frmStellplatzanlageAutomatisch|"
                                  "Fehler beim Speichern der automatischen Stellplätze") },
            .nachLog = 1,
            .integritaet = Integritaet::Meldung,
            .integritaetsmeldung = 21 },
        "Stellplaetze", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyAdressenStellplaetze"));
            if (!w)
                return w;
            for (const char* box : { "cmbMandanten", "cmbStandorte", "cmbLager", "cmbLagerbereiche" })
                gewaehlt(t, w, box, 1);
            gewaehlt(t, w, "cmbLagerzonen", 1);
            gewaehlt(t, w, "cmbPackmittelID", 1);
            gewaehlt(t, w, "cmbMengeneinheit", 1);
            // from aisle 7 to aisle 7
            t.tippen(w, QStringLiteral("txtDaten(0)"), QStringLiteral("7"));
            t.tippen(w, QStringLiteral("txtDaten(3)"), QStringLiteral("7"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { ausfuehren(t, w, "1"); },
        { Stoerung::Datenbank, Stoerung::Integritaet, Stoerung::LogbuchAuch }, nullptr,
        [](Stoerung s) -> std::optional<Gesehen> {
            if (s != Stoerung::LogbuchAuch)
                return std::nullopt;
            return Gesehen { { QStringLiteral("14"), QStringLiteral("0") }, {} };
        } });
}

// --- posting types -------------------------------------------------------------------------------

void buchungsartenZeilen(QList<Fehlerzeile>& z)
{
    const auto lesart = [](bool neu) {
        return Lesart { .log = { QStringLiteral("DatenAnlegenBearbeiten aus: frmBuchungsarten|"
                                                "Fehler beim Speichern der Buchungsarten") },
            .nachLog = neu ? 3 : 4,
            .ohneLog = neu ? 3 : 4 };
    };
    z.append({ "frmBuchungsarten", "Speichern, neuer Satz", lesart(true), "Buchungsarten", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = imModus(t, m, "keyBuchungsarten", true);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(1)"), QStringLiteral("Musterzugang"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { ausfuehren(t, w, "1"); } });
    // the demo's posting type "Entnahme", not a system row
    const auto entnahme = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        QWidget* w = imModus(t, m, "keyBuchungsarten", false);
        if (w)
            for (int i = 0; i < 10 && t.steuer<ui::TextBox>(w, QStringLiteral("txtDaten(0)"))->text() != QStringLiteral("7"); ++i)
                t.klicken(w, QStringLiteral("cmdNav(2)"));
        return w;
    };
    z.append({ "frmBuchungsarten", "Speichern, geänderter Satz", lesart(false), "Buchungsarten", "UPDATE",
        [entnahme](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = entnahme(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("Abgang aus dem freien Bestand"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { ausfuehren(t, w, "1"); } });
    z.append({ "frmBuchungsarten", "Löschen", loeschdienst(), "Buchungsarten", "DELETE", entnahme, loeschen });
}

// --- the stock posting ---------------------------------------------------------------------------

// A goods receipt against the purchase order's first position, taken from the goods-receipt
// dialog: 100 bottles in one unit with a new batch number, ready for "Übernehmen".
QWidget* zugangErfassen(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = t.menue(m, QStringLiteral("keyLagerbuchungen"));
    if (!w || !t.waehlenIn(w, QStringLiteral("cmbBuchungsarten"), 2, QStringLiteral("Wareneingang aus Bestellung")))
        return nullptr;
    gewaehlt(t, w, "cmbLieferanten", kLieferant);
    t.imDialog(w, QStringLiteral("cmdSuchen(0)"), [&](QWidget& dialog) {
        auto* liste = dialog.findChild<warehouse::frmBestellpositionenLager*>();
        auto* lv = liste ? liste->control<ui::ListView>(QStringLiteral("lvPositionen")) : nullptr;
        if (lv && lv->rowCount() > 0)
            FailureTable::zeileKlicken(*lv, 0, true);
        else
            t.m_fuellfehler.append(QStringLiteral("the goods-receipt dialog lists no position"));
    });
    t.tippen(w, QStringLiteral("txtDaten(8)"), QStringLiteral("100"));
    t.tippen(w, QStringLiteral("txtDaten(9)"), QStringLiteral("1"));
    if (auto* b = w->findChild<QAbstractButton*>(QStringLiteral("cmdChargennummer")); b && b->isVisible() && b->isEnabled())
        t.klicken(w, QStringLiteral("cmdChargennummer"));
    return w;
}

// The receipt taken over and its unit dragged onto an empty bin of the first zone, ready for
// "Verbuchen"; `platz` is the bin's name.
QWidget* zugangEingelagert(FailureTable& t, shell::frmMDI& m, QString* platz)
{
    QWidget* w = zugangErfassen(t, m);
    auto* buchung = dynamic_cast<warehouse::frmLagerbuchung*>(w);
    if (!buchung || !t.klicken(w, QStringLiteral("cmdUebernehmen(0)")))
        return nullptr;
    if (auto* zonen = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbLagerzonen"))) {
        zonen->setListIndex(0);
        QCoreApplication::processEvents();
    }
    // an empty bin, else one the article lies on already
    t.klicken(w, QStringLiteral("optStellplatz(0)"));
    auto* plaetze = t.steuer<ui::ListView>(w, QStringLiteral("lvStellplaetze"));
    if (plaetze && plaetze->rowCount() == 0)
        t.klicken(w, QStringLiteral("optStellplatz(1)"));
    if (!plaetze || plaetze->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("no empty bin offered"));
        return nullptr;
    }
    std::unique_ptr<QMimeData> daten(buchung->StellplatzZiehen(0));
    if (!daten || !buchung->StellplatzAblegen(0, *daten))
        t.m_fuellfehler.append(QStringLiteral("the unit was not placed on the bin"));
    QCoreApplication::processEvents();
    if (platz)
        *platz = t.db()
                     .scalar(QStringLiteral("SELECT MAX(Stellplatz) FROM tmpLagerbuchung WHERE Mandant = 1 AND Anwender = ?"),
                         { t.session.strAnwender })
                     .toString();
    return w;
}

// The transfer tab with the posting type `art` ("Umbuchung", "Entnahme"): the demo article's first
// unit chosen (checked for a transfer, clicked for an issue) and 1 bottle typed, ready for
// "Übernehmen".
QWidget* umbuchungErfasst(FailureTable& t, shell::frmMDI& m, const char* art)
{
    QWidget* w = t.menue(m, QStringLiteral("keyLagerbuchungen"));
    if (!w || !t.waehlenIn(w, QStringLiteral("cmbBuchungsarten"), 2, S(art)))
        return nullptr;
    gewaehlt(t, w, "cmbLagerArtikelstamm1", QStringLiteral("10030"));
    auto* lv = t.steuer<ui::ListView>(w, QStringLiteral("lvMengen"));
    if (!lv || lv->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("no unit of the article listed"));
        return nullptr;
    }
    if (lv->checkBoxes())
        lv->setChecked(0, true);
    FailureTable::zeileKlicken(*lv, 0);
    t.tippen(w, QStringLiteral("txtDaten(22)"), QStringLiteral("1"));
    return w;
}

// The purchase order received but for the 100 bottles of its first position the receipt brings
// (its other positions in full, as earlier receipts have brought them), so the receipt's commit
// finds every position delivered and puts the order's head at 60.
void bisAufDenZugangGeliefert(FailureTable& t)
{
    const services::frame::DocumentKey& b = t.bestellungKey;
    const QString lieferant = b.partner.toString();
    db::UnitOfWork unit(t.db());
    const db::RowSet offen = unit.query(QStringLiteral("SELECT Bestellposition, Menge, Liefermenge FROM Bestellposition WHERE "
                                                       "Mandant = 1 AND StandortID = ? AND LieferantID = ? AND BestellNr = ? "
                                                       "AND Bestelljahr = ? ORDER BY Bestellposition"),
        { b.standort, lieferant, b.nummer, b.jahr });
    for (const db::Row& r : offen) {
        const qint64 position = r.integer(QStringLiteral("Bestellposition"));
        Decimal rest = r.decimal(QStringLiteral("Menge")) - r.decimal(QStringLiteral("Liefermenge"));
        if (position == 1)
            rest = rest - Decimal(100);
        if (rest > Decimal())
            warehouse::modEinkauf::EKBestellpositionLieferung(
                unit, { 1, b.standort, lieferant, b.nummer, b.jahr, position }, rest, Decimal());
    }
    unit.commit();
}

void verbuchen(FailureTable& t, QWidget* w)
{
    t.ja(true);
    t.klicken(w, QStringLiteral("cmdVerbuchen"));
}

// The commit's reading: the failed routine's log-book row with the detailed box (a routine that
// logs without it says so), then message 37; the question 35 was answered "Ja" before.
Lesart commitLesart(const QString& funktion, const QString& eintrag, bool box = true)
{
    return { .log = { funktion + u'|' + eintrag }, .box = box, .nachLog = 37, .ohneLog = 37, .vorher = { QStringLiteral("35") } };
}

void buchungZeilen(QList<Fehlerzeile>& z)
{
    // The receipt's scratch rows: the writer's own log-book row with the detailed box, no message
    // after it (the window stays as it was, the rows not taken over).
    z.append({ "frmLagerbuchung", "Zugang übernehmen",
        { .log = { QStringLiteral("tmpLagerbuchung aus: modLagerbuchung|Fehler beim schreiben der Tabelle tmpLagerbuchung") },
            .box = true },
        "tmpLagerbuchung", "INSERT", zugangErfassen,
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdUebernehmen(0)")); } });

    // The commit of the placed receipt, failing in each of the stores it writes: the posting is
    // one unit of work, so a failure anywhere ends it with the failed routine's own log-book row,
    // then message 37 (the journal's failure with its message 41 before). The order's head keeps its
    // status (its other position is still open) but in the last: there the receipt delivers what
    // the order still awaits, so the order's status check writes its head (60), with its own
    // log-book row and the detailed box.
    struct Teil {
        const char* aktion;
        const char* tabelle;
        const char* ereignis;
        const char* funktion;
        const char* eintrag;
        bool box;
        int anhang; // 0 none, 2 the bin, 3 the order number
        QStringList meldungen;
        bool vollstaendig = false; // the receipt delivers the order's last open quantity
    };
    const Teil teile[] = {
        { "Verbuchen, Buchungseinheit", "Buchungseinheiten", "INSERT", "Buchungseinheiten aus: modLagerbuchung",
            "Fehler beim schreiben der Tabelle Buchungseinheiten", true, 0, { QStringLiteral("37") } },
        { "Verbuchen, Artikelbestand", "ArtikelstammLager", "UPDATE", "ArtikelstammLagerBuchen aus: modLagerbuchung",
            "Fehler beim schreiben der Menge im ArtikelstammLager", true, 0, { QStringLiteral("37") } },
        { "Verbuchen, Stellplatzgewicht", "Stellplaetze", "UPDATE", "StellplatzAktualisieren aus: modLagerbuchung",
            "Fehler beim berechnen des Stellplatzgewicht: Stellplatz:", true, 2, { QStringLiteral("37") } },
        { "Verbuchen, Bestellposition", "Bestellposition", "UPDATE", "EKBestellpositionLieferung aus Modul modEinkauf",
            "Fehler beim Speichern der Liefermenge zu BestellNr=", false, 3, { QStringLiteral("37") } },
        { "Verbuchen, Lagerbewegung", "Lagerbewegungen", "INSERT", "Lagerbewegung aus: modLagerbuchung",
            "Fehler beim schreiben der Lagerbewegung", true, 0, { QStringLiteral("41"), QStringLiteral("37") } },
        { "Verbuchen, Bestellstatus", "Bestellkopf", "UPDATE", "BestellStatusUeberpruefen aus Modul modEinkauf",
            "Fehler beim überprüfen des Bestellstatus=", true, 3, { QStringLiteral("37") }, true },
    };
    // The scratch list's other routines have no handler of their own: their failure reaches the
    // window, which logs it under its own name, then message 13 (also when the log book refused
    // its row). Placing the receipt's unit on a bin (dragged onto it), deleting it from the list
    // (question 39), and giving up the posting (question 38).
    const Lesart fensterfehler { .log = {}, .nachLog = 13, .ohneLog = 13 };
    const auto alsFenster = [fensterfehler](const char* routine) {
        Lesart l = fensterfehler;
        l.log = { S(routine) + QStringLiteral(" aus: frmLagerbuchung|Fehler bei der Lagerbuchung") };
        return l;
    };
    z.append({ "frmLagerbuchung", "Stellplatz zuweisen", alsFenster("StellplatzSetzen"), "tmpLagerbuchung", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = zugangErfassen(t, m);
            if (!w || !t.klicken(w, QStringLiteral("cmdUebernehmen(0)")))
                return nullptr;
            if (auto* zonen = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbLagerzonen"))) {
                zonen->setListIndex(0);
                QCoreApplication::processEvents();
            }
            t.klicken(w, QStringLiteral("optStellplatz(0)"));
            auto* plaetze = t.steuer<ui::ListView>(w, QStringLiteral("lvStellplaetze"));
            if (plaetze && plaetze->rowCount() == 0)
                t.klicken(w, QStringLiteral("optStellplatz(1)"));
            if (!plaetze || plaetze->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("no bin offered"));
                return nullptr;
            }
            return w;
        },
        [](FailureTable&, QWidget* w) {
            auto* buchung = dynamic_cast<warehouse::frmLagerbuchung*>(w);
            std::unique_ptr<QMimeData> daten(buchung ? buchung->StellplatzZiehen(0) : nullptr);
            if (daten)
                buchung->StellplatzAblegen(0, *daten);
        } });
    Lesart loeschen = alsFenster("TmpLagerbuchungEinheitLoeschen");
    loeschen.vorher = { QStringLiteral("39") };
    z.append({ "frmLagerbuchung", "Position löschen", loeschen, "tmpLagerbuchung", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = zugangEingelagert(t, m, nullptr);
            auto* liste = w ? t.steuer<ui::ListView>(w, QStringLiteral("lvEinlagern")) : nullptr;
            if (!liste || liste->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("no scratch row listed"));
                return nullptr;
            }
            FailureTable::zeileKlicken(*liste, 0);
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.klicken(w, QStringLiteral("cmdLoeschen"));
        } });
    Lesart abbruch = alsFenster("TmpLagerbuchungLoeschen");
    abbruch.vorher = { QStringLiteral("38") };
    z.append({ "frmLagerbuchung", "Abbruch", abbruch, "tmpLagerbuchung", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) { return zugangEingelagert(t, m, nullptr); },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.klicken(w, QStringLiteral("cmdAbbruch"));
        } });

    // A transfer and an issue of 1 bottle from the demo article's first unit: the transfer's
    // scratch rows told by their writer as the receipt's are; the issue, committed at once after
    // question 44, by the writer or by the commit (its log-book row with the detailed box, then
    // message 37).
    const auto entnahme = [](FailureTable& t, QWidget* w) {
        t.ja(true);
        t.klicken(w, QStringLiteral("cmdUebernehmen(1)"));
    };
    z.append({ "frmLagerbuchung", "Umbuchung übernehmen",
        { .log = { QStringLiteral("tmpLagerumbuchung aus: modLagerbuchung|Fehler beim schreiben der Tabelle tmpLagerbuchung") },
            .box = true },
        "tmpLagerbuchung", "INSERT", [](FailureTable& t, shell::frmMDI& m) { return umbuchungErfasst(t, m, "Umbuchung"); },
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdUebernehmen(1)")); } });
    z.append({ "frmLagerbuchung", "Entnahme, Positionen",
        { .log = { QStringLiteral("tmpLagerumbuchung aus: modLagerbuchung|Fehler beim schreiben der Tabelle tmpLagerbuchung") },
            .box = true,
            .vorher = { QStringLiteral("44") } },
        "tmpLagerbuchung", "INSERT", [](FailureTable& t, shell::frmMDI& m) { return umbuchungErfasst(t, m, "Entnahme"); },
        entnahme });
    z.append({ "frmLagerbuchung", "Entnahme, Buchungseinheit",
        { .log = { QStringLiteral("Buchungseinheiten aus: modLagerbuchung|Fehler beim schreiben der Tabelle Buchungseinheiten") },
            .box = true,
            .nachLog = 37,
            .ohneLog = 37,
            .vorher = { QStringLiteral("44") } },
        "Buchungseinheiten", "INSERT", [](FailureTable& t, shell::frmMDI& m) { return umbuchungErfasst(t, m, "Entnahme"); },
        entnahme });

    for (const Teil& teil : teile) {
        auto anhang = std::make_shared<QString>();
        z.append({ "frmLagerbuchung", teil.aktion, commitLesart(S(teil.funktion), S(teil.eintrag), teil.box), teil.tabelle,
            teil.ereignis,
            [teil, anhang](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QString platz;
                if (teil.vollstaendig)
                    bisAufDenZugangGeliefert(t);
                QWidget* w = zugangEingelagert(t, m, &platz);
                *anhang = teil.anhang == 2 ? platz : teil.anhang == 3 ? QString::number(t.bestellungKey.nummer) : QString();
                return w;
            },
            verbuchen, { Stoerung::Datenbank, Stoerung::Integritaet, Stoerung::LogbuchAuch }, nullptr,
            [teil, anhang](Stoerung s) -> std::optional<Gesehen> {
                Gesehen g { { QStringLiteral("35") }, {} };
                if (s == Stoerung::LogbuchAuch)
                    g.meldungen.append(QStringLiteral("14"));
                else if (teil.box)
                    g.meldungen.append(QStringLiteral("box"));
                g.meldungen += teil.meldungen;
                if (s != Stoerung::LogbuchAuch)
                    g.logbuch = { S(teil.funktion) + u'|' + S(teil.eintrag) + *anhang };
                return g;
            } });
    }
    // The transfer committed: its incoming row dragged onto an empty bin, "Verbuchen". The posting
    // type confirms its transport, so the commit writes a transport-log row per unit; one that
    // cannot be written ends the posting with the transport log's own row and the detailed box,
    // message 78, then 37.
    z.append({ "frmLagerbuchung", "Verbuchen, Transportprotokoll",
        commitLesart(
            QStringLiteral("Transportprotokoll aus: modLagerbuchung"), QStringLiteral("Fehler beim schreiben des Protokolls")),
        "Transportprotokoll", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = umbuchungErfasst(t, m, "Umbuchung");
            auto* buchung = dynamic_cast<warehouse::frmLagerbuchung*>(w);
            if (!buchung || !t.klicken(w, QStringLiteral("cmdUebernehmen(1)")))
                return nullptr;
            gewaehlt(t, w, "cmbStandorte", t.session.lngStandort);
            for (const char* box : { "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" })
                if (auto* c = t.steuer<ui::LookupCombo>(w, S(box))) {
                    c->setListIndex(0);
                    QCoreApplication::processEvents();
                }
            buchung->StellplaetzeLaden(false); // the empty bins
            auto* plaetze = t.steuer<ui::ListView>(w, QStringLiteral("lvStellplaetze"));
            auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvEinlagern"));
            if (!plaetze || plaetze->rowCount() == 0 || !liste) {
                t.m_fuellfehler.append(QStringLiteral("no empty bin offered"));
                return nullptr;
            }
            int eingang = -1;
            for (int r = 0; r < liste->rowCount() && eingang < 0; ++r)
                if (ui::TextBox::parseDecimal(liste->text(r, 14)) == Decimal(1))
                    eingang = r;
            std::unique_ptr<QMimeData> daten(buchung->StellplatzZiehen(0));
            if (eingang < 0 || !daten || !buchung->StellplatzAblegen(eingang, *daten))
                t.m_fuellfehler.append(QStringLiteral("the incoming row was not placed on a bin"));
            return w;
        },
        verbuchen, { Stoerung::Datenbank, Stoerung::Integritaet, Stoerung::LogbuchAuch }, nullptr,
        [](Stoerung s) -> std::optional<Gesehen> {
            Gesehen g { { QStringLiteral("35"), s == Stoerung::LogbuchAuch ? QStringLiteral("14") : QStringLiteral("box"),
                            QStringLiteral("78"), QStringLiteral("37") },
                {} };
            if (s != Stoerung::LogbuchAuch)
                g.logbuch = { QStringLiteral("Transportprotokoll aus: modLagerbuchung|Fehler beim schreiben des Protokolls") };
            return g;
        } });
    // A receipt of 30 Sack of the demo's batch article under a new batch, placed on an empty bin
    // and committed: the batch account it opens cannot be written.
    z.append({ "frmLagerbuchung", "Verbuchen, Chargenkonto",
        commitLesart(QStringLiteral("Chargenkonto aus: modLagerbuchung"),
            QStringLiteral("Fehler beim schreiben des Chargenkonto zu Artikel:10020")),
        "Chargenkonto", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyLagerbuchungen"));
            auto* buchung = dynamic_cast<warehouse::frmLagerbuchung*>(w);
            if (!buchung || !t.waehlenIn(w, QStringLiteral("cmbBuchungsarten"), 2, QStringLiteral("Wareneingang")))
                return nullptr;
            gewaehlt(t, w, "cmbLagerArtikelstamm", QStringLiteral("10020"));
            t.tippen(w, QStringLiteral("txtDaten(6)"), QStringLiteral("FT-1"));
            t.tippen(w, QStringLiteral("txtDaten(8)"), QStringLiteral("30"));
            t.tippen(w, QStringLiteral("txtDaten(9)"), QStringLiteral("1"));
            if (!t.klicken(w, QStringLiteral("cmdUebernehmen(0)")))
                return nullptr;
            if (auto* zonen = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbLagerzonen"))) {
                zonen->setListIndex(0);
                QCoreApplication::processEvents();
            }
            buchung->StellplaetzeLaden(false); // the empty bins
            auto* plaetze = t.steuer<ui::ListView>(w, QStringLiteral("lvStellplaetze"));
            auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvEinlagern"));
            int zugang = -1;
            for (int r = 0; liste && r < liste->rowCount() && zugang < 0; ++r)
                if (ui::TextBox::parseDecimal(liste->text(r, 14)) == Decimal(30))
                    zugang = r;
            std::unique_ptr<QMimeData> daten(plaetze && plaetze->rowCount() > 0 ? buchung->StellplatzZiehen(0) : nullptr);
            if (zugang < 0 || !daten || !buchung->StellplatzAblegen(zugang, *daten))
                t.m_fuellfehler.append(QStringLiteral("the receipt was not placed on a bin"));
            return w;
        },
        verbuchen });
}

// --- stocktaking -----------------------------------------------------------------------------------

// The stocktaking's selection: the first zone of the first warehouse, its first bin ticked and
// taken over, ready for "Starten"; `einheit` and `platz` are the first unit chosen and its bin.
QWidget* inventurAusgewaehlt(FailureTable& t, shell::frmMDI& m, QString* einheit, QString* platz)
{
    QWidget* w = t.menue(m, QStringLiteral("keyInventur"));
    if (!w)
        return w;
    for (const char* box : { "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" })
        gewaehlt(t, w, box, 1);
    auto* bestand = t.steuer<ui::ListView>(w, QStringLiteral("lvStellplaetze"));
    if (!bestand || bestand->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("no bin to count"));
        return nullptr;
    }
    bestand->setChecked(0, true);
    QCoreApplication::processEvents();
    t.klicken(w, QStringLiteral("cmdUebernehmen"));
    auto* auswahl = t.steuer<ui::ListView>(w, QStringLiteral("lvAuswahl"));
    if (!auswahl || auswahl->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("no unit taken over"));
        return nullptr;
    }
    if (einheit) {
        *einheit = QString::number(auswahl->key(0).toLongLong());
        *platz = t.db()
                     .scalar(QStringLiteral("SELECT Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"),
                         { auswahl->key(0).toLongLong() })
                     .toString()
                     .trimmed();
    }
    return w;
}

// The stocktaking of the first bin started once (with the server answering) and continued in the
// window after; its first unit counted 1 and, with `durchgefuehrt`, the counts booked.
QWidget* inventurGestartet(FailureTable& t, shell::frmMDI& m, qint64& inventurID, bool durchgefuehrt)
{
    QWidget* w = inventurID != 0 ? t.menue(m, QStringLiteral("keyInventur")) : inventurAusgewaehlt(t, m, nullptr, nullptr);
    auto* inventur = dynamic_cast<warehouse::frmInventur*>(w);
    if (!inventur)
        return nullptr;
    if (inventurID != 0) {
        if (!inventur->Fortsetzen(inventurID))
            t.m_fuellfehler.append(QStringLiteral("the stocktaking was not continued"));
    } else {
        t.klicken(w, QStringLiteral("cmdStarten"));
        inventurID = inventur->inventurID();
    }
    QCoreApplication::processEvents();
    if (!inventur->gestartet())
        return nullptr;
    t.karte(w, QStringLiteral("Bestandkorrektur durchführen / Abschliessen"));
    auto* durchfuehren = w->findChild<QAbstractButton*>(QStringLiteral("cmdDurchfuehren"));
    if (durchfuehren && durchfuehren->isEnabled()) {
        auto* korrektur = t.steuer<ui::ListView>(w, QStringLiteral("lvBestandKorrektur"));
        if (!korrektur || korrektur->rowCount() == 0) {
            t.m_fuellfehler.append(QStringLiteral("no unit to count"));
            return nullptr;
        }
        FailureTable::zeileKlicken(*korrektur, 0, true);
        auto* editor = t.steuer<ui::TextBox>(w, QStringLiteral("txtDaten(0)"));
        if (!editor || !editor->isVisibleTo(w)) {
            t.m_fuellfehler.append(QStringLiteral("the count's editor did not open"));
            return nullptr;
        }
        QLineEdit* zeile = editor->findChild<QLineEdit*>();
        zeile->selectAll();
        QTest::keyClicks(zeile, QStringLiteral("1"));
        QTest::keyClick(zeile, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (durchgefuehrt)
            t.klicken(w, QStringLiteral("cmdDurchfuehren"));
    }
    return w;
}

void inventurZeilen(QList<Fehlerzeile>& z)
{
    // The start writes the head, a position per unit and the marks of the units and their bins
    // (one bin of a zone chosen: the zone is not marked), as one step: a failure anywhere leaves nothing of it and the wizard not
    // started. Each writer's own log-book row with the detailed box; the head and a position
    // followed by message 3, a mark by no message.
    struct Teil {
        const char* aktion;
        const char* tabelle;
        const char* funktion;
        const char* eintrag;
        int anhang; // 0 none, 1 the position number, 2 the unit, 3 the bin
        qint32 meldung;
    };
    const Teil teile[] = {
        { "Starten, Inventurkopf", "InventurKopf", "InventurKopf", "Fehler beim Speichern des Inventurkopfes", 0, 3 },
        { "Starten, Inventurposition", "Inventurpositionen", "Inventurpositionen",
            "Fehler beim Speichern des Inventurposition: ", 1, 3 },
        { "Starten, Inventursperre der Buchungseinheit", "Buchungseinheiten", "BuchungsEinheitInventur",
            "Fehler beim setzten der Inventursperre: BuchungsID:", 2, 0 },
        { "Starten, Inventursperre des Stellplatzes", "Stellplaetze", "StellplatzInventur",
            "Fehler beim setzten der Inventursperre: Stellplatz:", 3, 0 },
    };
    for (const Teil& teil : teile) {
        auto anhang = std::make_shared<QString>();
        const QString funktion = S(teil.funktion) + QStringLiteral(" aus: frmInventur");
        z.append({ "frmInventur", teil.aktion,
            { .log = { funktion + u'|' + S(teil.eintrag) }, .box = true, .nachLog = teil.meldung, .ohneLog = teil.meldung },
            teil.tabelle, teil.tabelle == S("InventurKopf") || teil.tabelle == S("Inventurpositionen") ? "INSERT" : "UPDATE",
            [teil, anhang](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QString einheit;
                QString platz;
                QWidget* w = inventurAusgewaehlt(t, m, &einheit, &platz);
                *anhang = teil.anhang == 1 ? QStringLiteral("1")
                    : teil.anhang == 2     ? einheit
                    : teil.anhang == 3     ? platz
                                           : QString();
                return w;
            },
            [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdStarten")); },
            { Stoerung::Datenbank, Stoerung::Integritaet, Stoerung::LogbuchAuch }, nullptr,
            [teil, anhang, funktion](Stoerung s) -> std::optional<Gesehen> {
                Gesehen g;
                g.meldungen.append(s == Stoerung::LogbuchAuch ? QStringLiteral("14") : QStringLiteral("box"));
                if (teil.meldung != 0)
                    g.meldungen.append(QString::number(teil.meldung));
                if (s != Stoerung::LogbuchAuch)
                    g.logbuch = { funktion + u'|' + S(teil.eintrag) + *anhang };
                return g;
            } });
    }

    // The correction books the counts as one step: a failure of the article's totals is told by
    // that routine (its log-book row with the detailed box, then message 37); a failure of the
    // unit's own correction, which has no handling of its own, is logged under the window with
    // message 13. The closing clears the marks: a unit's mark that cannot be cleared is told by
    // its routine (log-book row with the detailed box), then message 202.
    auto inventurID = std::make_shared<qint64>(0);
    z.append({ "frmInventur", "Durchführen, Artikelbestand",
        { .log = { QStringLiteral("ArtikelstammLagerBuchen aus: modLagerbuchung|"
                                  "Fehler beim schreiben der Menge im ArtikelstammLager") },
            .box = true,
            .nachLog = 37,
            .ohneLog = 37 },
        "ArtikelstammLager", "UPDATE",
        [inventurID](FailureTable& t, shell::frmMDI& m) { return inventurGestartet(t, m, *inventurID, false); },
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdDurchfuehren")); } });
    z.append({ "frmInventur", "Durchführen, Buchungseinheit",
        { .log = { QStringLiteral("Bestandskorrektur aus: frmInventur|Fehler bei der Inventur") }, .nachLog = 13, .ohneLog = 13 },
        "Buchungseinheiten", "UPDATE",
        [inventurID](FailureTable& t, shell::frmMDI& m) { return inventurGestartet(t, m, *inventurID, false); },
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdDurchfuehren")); } });
    auto einheit = std::make_shared<QString>();
    z.append({ "frmInventur", "Abschließen, Inventursperre der Buchungseinheit",
        { .log
            = { QStringLiteral("BuchungsEinheitInventur aus: frmInventur|Fehler beim setzten der Inventursperre: BuchungsID:") },
            .box = true,
            .nachLog = 202,
            .ohneLog = 202 },
        "Buchungseinheiten", "UPDATE",
        [inventurID, einheit](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = inventurGestartet(t, m, *inventurID, true);
            *einheit = t.db()
                           .scalar(QStringLiteral("SELECT MIN(BuchungsID) FROM Inventurpositionen WHERE Mandant = 1 "
                                                  "AND InventurID = ?"),
                               { *inventurID })
                           .toString();
            auto* abschliessen = w ? w->findChild<QAbstractButton*>(QStringLiteral("cmdAbschliessen")) : nullptr;
            if (!abschliessen || !abschliessen->isEnabled()) {
                t.m_fuellfehler.append(QStringLiteral("\"Abschließen\" not offered after the counts were booked"));
                return nullptr;
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.klicken(w, QStringLiteral("cmdAbschliessen"));
        },
        { Stoerung::Datenbank, Stoerung::Integritaet, Stoerung::LogbuchAuch }, nullptr,
        [einheit](Stoerung s) -> std::optional<Gesehen> {
            Gesehen g;
            g.meldungen = { s == Stoerung::LogbuchAuch ? QStringLiteral("14") : QStringLiteral("box"), QStringLiteral("202") };
            if (s != Stoerung::LogbuchAuch)
                g.logbuch = { QStringLiteral("BuchungsEinheitInventur aus: frmInventur|"
                                             "Fehler beim setzten der Inventursperre: BuchungsID:")
                    + *einheit };
            return g;
        } });

    // The control window closes the stocktaking left open above (entry "15", question 203
    // answered "Ja"): the status service, which has no handler of its own, fails into the window,
    // which logs the closing's failure, then message 13.
    z.append({ "frmInventurKontrolle", "Inventur abschließen",
        { .log = { QStringLiteral("InventurAbschliessen aus: frmInventurKontrolle|Fehler beim Abschließen der Inventur") },
            .nachLog = 13,
            .ohneLog = 13,
            .vorher = { QStringLiteral("203") } },
        "InventurKopf", "UPDATE",
        [inventurID](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyInventurKontrolle"));
            if (w)
                t.zeile(w, QStringLiteral("lvUebersicht"), QString::number(*inventurID), 0);
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            ausfuehren(t, w, "15");
        } });
    // The same closing, a unit's mark that cannot be cleared: told by its routine (log-book row
    // with the detailed box), then message 202, as the wizard tells it.
    auto kontrolleEinheit = std::make_shared<QString>();
    z.append({ "frmInventurKontrolle", "Inventur abschließen, Inventursperre der Buchungseinheit",
        { .log = { QStringLiteral("BuchungsEinheitInventur aus: frmInventurKontrolle|"
                                  "Fehler beim setzten der Inventursperre: BuchungsID:") },
            .box = true,
            .nachLog = 202,
            .ohneLog = 202,
            .vorher = { QStringLiteral("203") } },
        "Buchungseinheiten", "UPDATE",
        [inventurID, kontrolleEinheit](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyInventurKontrolle"));
            if (w)
                t.zeile(w, QStringLiteral("lvUebersicht"), QString::number(*inventurID), 0);
            *kontrolleEinheit = t.db()
                                    .scalar(QStringLiteral("SELECT MIN(BuchungsID) FROM Inventurpositionen WHERE Mandant = 1 "
                                                           "AND InventurID = ?"),
                                        { *inventurID })
                                    .toString();
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            ausfuehren(t, w, "15");
        },
        { Stoerung::Datenbank, Stoerung::Integritaet, Stoerung::LogbuchAuch }, nullptr,
        [kontrolleEinheit](Stoerung s) -> std::optional<Gesehen> {
            Gesehen g;
            g.meldungen = { QStringLiteral("203"), s == Stoerung::LogbuchAuch ? QStringLiteral("14") : QStringLiteral("box"),
                QStringLiteral("202") };
            if (s != Stoerung::LogbuchAuch)
                g.logbuch = { QStringLiteral("BuchungsEinheitInventur aus: frmInventurKontrolle|"
                                             "Fehler beim setzten der Inventursperre: BuchungsID:")
                    + *kontrolleEinheit };
            return g;
        } });
}

// --- blocking and release ------------------------------------------------------------------------

// The blocking window on the demo article's first unit in the first warehouse, its whole free
// quantity offered.
QWidget* sperreGewaehlt(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = t.menue(m, QStringLiteral("keyLagerbuchungenSperre"));
    if (!w)
        return w;
    gewaehlt(t, w, "cmbLager", 1);
    gewaehlt(t, w, "cmbLagerArtikelstamm", QStringLiteral("10030"));
    auto* lv = t.steuer<ui::ListView>(w, QStringLiteral("lvMengen"));
    if (!lv || lv->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("no unit to block"));
        return nullptr;
    }
    lv->setSelectedRow(0);
    return w;
}

// The release window on the demo article's first unit in the first warehouse, 1 of which was
// blocked before.
QWidget* freigabeGewaehlt(FailureTable& t, shell::frmMDI& m)
{
    const qint64 einheit = t.db()
                               .scalar(QStringLiteral("SELECT MIN(BuchungsID) FROM Buchungseinheiten WHERE Mandant = 1 "
                                                      "AND ArtikelNr = ? AND LagerID = 1 AND Menge > 0"),
                                   { QStringLiteral("10030") })
                               .toLongLong();
    warehouse::modBuchungserfassung::Sperren(t.session, t.db(), einheit, Decimal(1), warehouse::modLagerbuchung::Art::Sperre);
    QWidget* w = t.menue(m, QStringLiteral("keyLagerbuchungenFreigabe"));
    if (!w)
        return w;
    gewaehlt(t, w, "cmbLager", 1);
    gewaehlt(t, w, "cmbLagerArtikelstamm", QStringLiteral("10030"));
    auto* lv = t.steuer<ui::ListView>(w, QStringLiteral("lvMengen"));
    if (!lv || lv->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("no blocked unit to release"));
        return nullptr;
    }
    lv->setSelectedRow(0);
    return w;
}

// "Ausführen" with the question 99 (98 for a release; it names the quantity) answered "Ja"; the
// question is noted by its number.
void sperren(FailureTable& t, QWidget* w)
{
    t.ja(true);
    ausfuehren(t, w, "3");
    for (const qint32 nummer : { 98, 99 }) {
        const QString frage = services::modLogbuch::Meldung(t.session, t.db(), nummer);
        for (QString& text : t.dialogs.noted)
            if (text.startsWith(frage + u'\n'))
                text = QString::number(nummer);
    }
}

void sperreZeilen(QList<Fehlerzeile>& z)
{
    // The block writes the unit, the article's totals and the batch account as one step: a
    // failure of a totals routine ends it with that routine's log-book row and the detailed box,
    // then message 37 (nothing was blocked); the unit's own update, which has no handler of its
    // own, is logged under the window with message 13 (also when the log book refused its row).
    z.append({ "frmLagerbuchungSperre", "Sperren, Artikelbestand",
        { .log = { QStringLiteral("ArtikelstammLagerBuchen aus: modLagerbuchung|"
                                  "Fehler beim schreiben der Menge im ArtikelstammLager") },
            .box = true,
            .nachLog = 37,
            .ohneLog = 37,
            .vorher = { QStringLiteral("99") } },
        "ArtikelstammLager", "UPDATE", sperreGewaehlt, sperren });
    z.append({ "frmLagerbuchungSperre", "Sperren, Buchungseinheit",
        { .log = { QStringLiteral("BuchungseinheitSperren aus: frmLagerbuchungSperre|Fehler beim Sperren") },
            .nachLog = 13,
            .ohneLog = 13,
            .vorher = { QStringLiteral("99") } },
        "Buchungseinheiten", "UPDATE", sperreGewaehlt, sperren });
    z.append({ "frmLagerbuchungFreigabe", "Freigeben, Artikelbestand",
        { .log = { QStringLiteral("ArtikelstammLagerBuchen aus: modLagerbuchung|"
                                  "Fehler beim schreiben der Menge im ArtikelstammLager") },
            .box = true,
            .nachLog = 37,
            .ohneLog = 37,
            .vorher = { QStringLiteral("98") } },
        "ArtikelstammLager", "UPDATE", freigabeGewaehlt, sperren });
    z.append({ "frmLagerbuchungFreigabe", "Freigeben, Buchungseinheit",
        { .log = { QStringLiteral("BuchungseinheitSperren aus: frmLagerbuchungFreigabe|Fehler beim Sperren") },
            .nachLog = 13,
            .ohneLog = 13,
            .vorher = { QStringLiteral("98") } },
        "Buchungseinheiten", "UPDATE", freigabeGewaehlt, sperren });
}

} // namespace

QList<Fehlerzeile> zeilenLager()
{
    QList<Fehlerzeile> z;
    strukturZeilen(z);
    stellplatzanlageZeilen(z);
    buchungsartenZeilen(z);
    buchungZeilen(z);
    inventurZeilen(z);
    sperreZeilen(z);
    return z;
}

} // namespace tarvik::test
