// The failure table's rows of this area: one per window and writing action, read from the
// window's description.
#include "db/UnitOfWork.h"
#include "shell/mainwindow/frmMDI.h"
#include "test_failure_table.h"
#include "ui/TreeView.h"
#include "warehouse/engine/modEinkauf.h"

#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace tarvik::test {

namespace {

using services::frame::Integritaet;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The events a step leaves, delivered.
void ruhe()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The tool bar's create or edit mode, switched as a person switches it, for the windows the menu
// opens in that mode.
void modus(shell::frmMDI& m, bool anlegen)
{
    if (m.bolAnlageModus() != anlegen)
        QTest::mouseClick(m.btnBearbeiten(), Qt::LeftButton);
}

// A function-box entry by its id, run with "Ausführen" (the entries' captions are the database's).
void eintrag(FailureTable& t, QWidget* w, const char* id)
{
    auto* box = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
    if (!box)
        return;
    box->setValue(s(id));
    QApplication::processEvents();
    if (box->value() != s(id)) {
        t.m_fuellfehler.append(QStringLiteral("no function entry ") + s(id));
        return;
    }
    t.klicken(w, QStringLiteral("cmdAusfuehren"));
}

// Messages a step shows that the preparation did not expect.
void stumm(FailureTable& t, const char* schritt)
{
    const QStringList gesehen = t.boxen();
    if (!gesehen.isEmpty())
        t.m_fuellfehler.append(s(schritt) + QStringLiteral(" showed ") + gesehen.join(u','));
}

// --- the sales order ---------------------------------------------------------------------------

// A new order filled as its first save needs it: customer, order type, delivery address, the glass
// cleaner from the harbour's rack warehouse, 50 bottles.
QWidget* auftragGefuellt(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = t.menue(m, QStringLiteral("keyAuftragAnlegen"));
    if (!w)
        return nullptr;
    t.waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
    t.waehlen(w, QStringLiteral("cmbAuftragsarten"), QStringLiteral("Auftrag zur Prüfung"));
    t.waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Nordlicht Farben GmbH"));
    t.karte(w, QStringLiteral("Positionen"));
    t.waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    t.waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    t.tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("50"));
    return w;
}

// The new order with its first position stored (head and position 1).
QWidget* auftragGespeichert(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = auftragGefuellt(t, m);
    if (!w)
        return nullptr;
    t.klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    stumm(t, "the order's first position");
    return w;
}

// The stored position taken back into the boxes with a double click on the overview's row.
QWidget* auftragPositionGewaehlt(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = auftragGespeichert(t, m);
    if (!w)
        return nullptr;
    t.karte(w, QStringLiteral("Übersicht"));
    auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    if (!liste || liste->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("no position listed"));
        return w;
    }
    FailureTable::zeileKlicken(*liste, 0, true);
    t.karte(w, QStringLiteral("Positionen"));
    return w;
}

// A document of the demo opened to edit from its control window (entry "1" on its row, "edit it
// all the same?" answered yes): the control's menu entry and list, the head table with its
// number and year columns, the document's key and the window it opens; that window, or null.
struct Kontrolle {
    const char* menue;
    const char* liste;
    const char* kopf;
    const char* nummer;
    const char* jahr;
    const char* fenster;
};

QWidget* ausKontrolle(FailureTable& t, shell::frmMDI& m, const Kontrolle& k, const services::frame::DocumentKey& key)
{
    QWidget* kontrolle = t.menue(m, s(k.menue));
    if (kontrolle) {
        // the documents due from 2000 to 2099 in the status range of this one
        t.tippen(kontrolle, QStringLiteral("txtDatum(0)"), QStringLiteral("01.01.2000"));
        t.tippen(kontrolle, QStringLiteral("txtDatum(1)"), QStringLiteral("31.12.2099"));
        const qint64 status = t.db()
                                  .scalar(QStringLiteral("SELECT Verarbeitungsstatus FROM ") + s(k.kopf)
                                          + QStringLiteral(" WHERE Mandant = 1 AND ") + s(k.nummer) + QStringLiteral(" = ? AND ")
                                          + s(k.jahr) + QStringLiteral(" = ?"),
                                      { key.nummer, key.jahr })
                                  .toLongLong();
        if (auto* va = t.steuer<ui::LookupCombo>(kontrolle, QStringLiteral("cmbVA")))
            for (int r = 0; r < va->rowCount(); ++r)
                if (va->cell(r, u"VAVon").toLongLong() <= status && status <= va->cell(r, u"VABis").toLongLong()) {
                    va->setFocus();
                    va->setListIndex(r);
                    Q_EMIT va->clicked();
                    ruhe();
                    break;
                }
    }
    if (!kontrolle || t.zeile(kontrolle, s(k.liste), QString::number(key.nummer), 0) < 0)
        return nullptr;
    t.ja(true);
    eintrag(t, kontrolle, "1");
    t.ja(false);
    t.boxen();
    for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == s(k.fenster)) {
            stumm(t, "opening the document to edit");
            return sub->widget();
        }
    t.m_fuellfehler.append(s(k.menue) + QStringLiteral(" opened no ") + s(k.fenster));
    return nullptr;
}

QWidget* auftragBearbeiten(FailureTable& t, shell::frmMDI& m)
{
    return ausKontrolle(t, m,
        { "keyAuftragsKontrolle", "lvAuftraege", "Auftragskopf", "AuftragsNr", "AuftragsJahr", "frmAuftrag" }, t.auftragKey);
}

// Its first position taken into the boxes, its quantity typed over.
QWidget* auftragBearbeitenPosition(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = auftragBearbeiten(t, m);
    if (!w)
        return nullptr;
    t.karte(w, QStringLiteral("Übersicht"));
    auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    if (!liste || liste->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("the order lists no position"));
        return w;
    }
    FailureTable::zeileKlicken(*liste, 0, true);
    t.karte(w, QStringLiteral("Positionen"));
    t.tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("1300"));
    return w;
}

// A new order of a kind that reserves, its first position stored and chosen, and the manual
// reservation window opened on it with a stock unit of the article chosen and 5 typed; the
// reservation window, or null.
QWidget* reservierungBereit(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = t.menue(m, QStringLiteral("keyAuftragAnlegen"));
    if (!w)
        return nullptr;
    t.waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
    if (auto* art = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbAuftragsarten"))) {
        int reserviert = -1;
        for (int r = 0; r < art->rowCount() && reserviert < 0; ++r)
            if (art->cell(r, u"ReservierenJN") == QStringLiteral("Wahr"))
                reserviert = r;
        if (reserviert < 0) {
            t.m_fuellfehler.append(QStringLiteral("no order type reserves"));
            return nullptr;
        }
        art->setFocus();
        art->setListIndex(reserviert);
        Q_EMIT art->clicked();
        ruhe();
    }
    t.waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Nordlicht Farben GmbH"));
    t.karte(w, QStringLiteral("Positionen"));
    t.waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    t.waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    t.tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("50"));
    t.klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    stumm(t, "the order's first position");
    t.karte(w, QStringLiteral("Übersicht"));
    auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    if (!liste || liste->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("no position listed"));
        return nullptr;
    }
    FailureTable::zeileKlicken(*liste, 0, true);
    t.karte(w, QStringLiteral("Positionen"));
    t.klicken(w, QStringLiteral("cmdReservieren"));
    QWidget* r = nullptr;
    for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == QStringLiteral("frmAuftragReservierung"))
            r = sub->widget();
    if (!r) {
        t.m_fuellfehler.append(QStringLiteral("no reservation window"));
        return nullptr;
    }
    stumm(t, "opening the reservation");
    auto* baum = t.steuer<ui::TreeView>(r, QStringLiteral("tvTable"));
    bool gewaehlt = false;
    for (int i = 0; baum && i < baum->nodeCount() && !gewaehlt; ++i) {
        const QVariantList daten = baum->nodeData(i).toList();
        if (daten.size() == 3 && daten.at(0).toInt() == 1
            && Decimal::parseC(daten.at(2).toString()).value_or(Decimal()) > Decimal(5)) {
            baum->setCurrentNode(i);
            Q_EMIT baum->nodeClicked(i, baum->nodeKey(i));
            ruhe();
            gewaehlt = true;
        }
    }
    if (!gewaehlt)
        t.m_fuellfehler.append(QStringLiteral("no stock unit of the article to reserve from"));
    if (auto* menge = t.steuer<ui::TextBase>(r, QStringLiteral("txtArtikel(3)")))
        menge->setText(QStringLiteral("5"));
    return r;
}

void auftragZeilen(QList<Fehlerzeile>& z)
{
    const QString kopf = s("AuftragskopfAnlegenBearbeiten aus: frmAuftrag|Fehler beim Speichern des Auftragskopfes");
    const QString position
        = s("AuftragsPositionAnlegenBearbeitenLoeschen aus: frmAuftrag|Fehler beim Speichern der Auftragsposition");
    const QString loeschdienst = s("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes");
    const auto hinzufuegen = [](FailureTable& t, QWidget* w) {
        t.karte(w, QStringLiteral("Positionen"));
        t.klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
    };
    // The first position of a new order inserts the head first: a failed head is logged with the
    // detailed box and no message after it; the position is not saved without its head. Without
    // the log-book row: message 3 (the Part leaves it open; 0 would tell a save).
    z.append({ "frmAuftrag", "Hinzufügen / Bearbeiten, Kopf neu",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 3, .integritaet = Integritaet::AlsFehler }, "Auftragskopf",
        "INSERT", auftragGefuellt, hinzufuegen });
    // A new position: its log-book row with the box, then 3 in a window opened for a new order.
    // A refusal by the rules that a higher position number does not cure is a failure as any.
    z.append({ "frmAuftrag", "Hinzufügen / Bearbeiten, Position neu",
        { .log = { position }, .box = true, .nachLog = 3, .ohneLog = 3, .integritaet = Integritaet::AlsFehler },
        "Auftragsposition", "INSERT", auftragGefuellt, hinzufuegen });
    // A stored position taken from the overview, its quantity changed: as a new one, 3 by the
    // window's mode.
    z.append({ "frmAuftrag", "Hinzufügen / Bearbeiten, Position geändert",
        { .log = { position }, .box = true, .nachLog = 3, .ohneLog = 3, .integritaet = Integritaet::AlsFehler },
        "Auftragsposition", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = auftragPositionGewaehlt(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("60"));
            return w;
        },
        hinzufuegen });
    // The position deleted through the deletion service: question 17, then its report (28 for a
    // refusal by the rules, else its log-book row, the box and message 5).
    z.append({ "frmAuftrag", "Löschen, Position",
        { .log = { loeschdienst },
            .box = true,
            .nachLog = 5,
            .ohneLog = 5,
            .integritaet = Integritaet::Meldung,
            .integritaetsmeldung = 28,
            .vorher = { QStringLiteral("17") } },
        "Auftragsposition", "DELETE", auftragPositionGewaehlt, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.klicken(w, QStringLiteral("cmdLoeschen"));
        } });
    // Entry "1" on the head's tab saves the stored head as a change: its log-book row with the box,
    // no message after it; without the row message 4.
    z.append({ "frmAuftrag", "Funktion 1, Kopf geändert",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 4, .integritaet = Integritaet::AlsFehler }, "Auftragskopf",
        "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = auftragGespeichert(t, m);
            if (w) {
                t.karte(w, QStringLiteral("Auftragskopf"));
                t.tippen(w, QStringLiteral("txtDaten(9)"), QStringLiteral("K-4711"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { eintrag(t, w, "1"); } });
    // The order opened to edit from the order control: a changed position is followed by 4.
    z.append({ "frmAuftrag", "Hinzufügen / Bearbeiten, Position geändert (Bearbeitung)",
        { .log = { position }, .box = true, .nachLog = 4, .ohneLog = 4, .integritaet = Integritaet::AlsFehler },
        "Auftragsposition", "UPDATE", auftragBearbeitenPosition, hinzufuegen });
    // Its head changed with entry "1": the head's log-book row with the box, no message after it.
    z.append({ "frmAuftrag", "Funktion 1, Kopf geändert (Bearbeitung)",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 4, .integritaet = Integritaet::AlsFehler }, "Auftragskopf",
        "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = auftragBearbeiten(t, m);
            if (!w)
                return nullptr;
            t.karte(w, QStringLiteral("Auftragskopf"));
            // a head term the demo's order left open is chosen, as the save's check asks for it
            for (const char* name : { "cmbAuftragsarten", "cmbTourSpeditionen", "cmbKundeLieferadressen", "cmbZahlungsarten",
                     "cmbZahlungsbedingungen" })
                if (auto* c = t.steuer<ui::LookupCombo>(w, s(name)); c && !c->hasValue() && c->rowCount() > 0) {
                    c->setFocus();
                    c->setListIndex(0);
                    Q_EMIT c->clicked();
                    ruhe();
                }
            t.tippen(w, QStringLiteral("txtDatum(1)"), QDate::currentDate().addDays(20).toString(QStringLiteral("dd.MM.yyyy")));
            return w;
        },
        [](FailureTable& t, QWidget* w) { eintrag(t, w, "1"); } });
    // A document text is stored as soon as its box is left; its failure is the head's save.
    z.append({ "frmAuftrag", "Kopftext verlassen",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 4, .integritaet = Integritaet::AlsFehler }, "Auftragskopf",
        "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = auftragGespeichert(t, m);
            if (w)
                t.karte(w, QStringLiteral("Auftrag,- und Packschein-Texte"));
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.tippen(w, QStringLiteral("txtDaten(24)"), QStringLiteral("Lieferung frei Rampe"));
        } });
}

// --- the offer ---------------------------------------------------------------------------------

// A new offer filled as its first save needs it: the prospect, the delivery date, 200 bottles of
// glass cleaner.
QWidget* angebotGefuellt(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = t.menue(m, QStringLiteral("keyVerkaufAngebotAnlegen"));
    if (!w)
        return nullptr;
    t.waehlen(w, QStringLiteral("cmbInteressenten"), QStringLiteral("Weser Lacke GmbH"));
    t.tippen(w, QStringLiteral("txtDatum"), QDate::currentDate().addDays(5).toString(QStringLiteral("dd.MM.yyyy")));
    t.waehlen(w, QStringLiteral("cmbArtikelKasse"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    t.tippen(w, QStringLiteral("txtDaten(6)"), QStringLiteral("200"));
    return w;
}

QWidget* angebotGespeichert(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = angebotGefuellt(t, m);
    if (!w)
        return nullptr;
    t.klicken(w, QStringLiteral("Hinzufügen"));
    stumm(t, "the offer's first position");
    return w;
}

// The stored position chosen in the overview.
QWidget* angebotPositionGewaehlt(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = angebotGespeichert(t, m);
    if (!w)
        return nullptr;
    t.karte(w, QStringLiteral("Übersicht"));
    auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    if (!liste || liste->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("no offer position listed"));
        return w;
    }
    FailureTable::zeileKlicken(*liste, 0, true);
    t.karte(w, QStringLiteral("Angebot"));
    return w;
}

void angebotZeilen(QList<Fehlerzeile>& z)
{
    const QString kopf = s("AuftragskopfAnlegenBearbeiten aus: frmAngebot|Fehler beim Speichern des Angebotskopfes");
    const QString position
        = s("AngebotsPositionAnlegenBearbeitenLoeschen aus: frmAngebot|Fehler beim Speichern der Angebotssposition");
    const QString loeschdienst = s("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes");
    const auto hinzufuegen = [](FailureTable& t, QWidget* w) {
        t.karte(w, QStringLiteral("Angebot"));
        t.klicken(w, QStringLiteral("Hinzufügen"));
    };
    // The first position inserts the head first: a failed head is logged with the box and says no
    // more; the position is not saved. Without the log-book row: 3 (left open; 0 would tell a save).
    z.append({ "frmAngebot", "Hinzufügen, Kopf neu",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 3, .integritaet = Integritaet::AlsFehler }, "Angebotskopf",
        "INSERT", angebotGefuellt, hinzufuegen });
    // A position: its log-book row with the box, then 3 in a window opened for a new offer.
    z.append({ "frmAngebot", "Hinzufügen, Position neu",
        { .log = { position }, .box = true, .nachLog = 3, .ohneLog = 3, .integritaet = Integritaet::AlsFehler },
        "Angebotsposition", "INSERT", angebotGefuellt, hinzufuegen });
    z.append({ "frmAngebot", "Hinzufügen, Position geändert",
        { .log = { position }, .box = true, .nachLog = 3, .ohneLog = 3, .integritaet = Integritaet::AlsFehler },
        "Angebotsposition", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = angebotPositionGewaehlt(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(6)"), QStringLiteral("250"));
            return w;
        },
        hinzufuegen });
    // The position handed to the deletion service: question 17, then its report.
    z.append({ "frmAngebot", "Löschen, Position",
        { .log = { loeschdienst },
            .box = true,
            .nachLog = 5,
            .ohneLog = 5,
            .integritaet = Integritaet::Meldung,
            .integritaetsmeldung = 28,
            .vorher = { QStringLiteral("17") } },
        "Angebotsposition", "DELETE", angebotPositionGewaehlt, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.klicken(w, QStringLiteral("cmdLoeschen"));
        } });
    // Entry "1" saves the stored head as a change: the log-book row with the box, no message after
    // it; without the row message 4.
    z.append({ "frmAngebot", "Funktion 1, Kopf geändert",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 4, .integritaet = Integritaet::AlsFehler }, "Angebotskopf",
        "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = angebotGespeichert(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDatum"), QDate::currentDate().addDays(9).toString(QStringLiteral("dd.MM.yyyy")));
            return w;
        },
        [](FailureTable& t, QWidget* w) { eintrag(t, w, "1"); } });
    // The offer opened to edit from the offer control: a changed position is followed by 4.
    z.append({ "frmAngebot", "Hinzufügen, Position geändert (Bearbeitung)",
        { .log = { position }, .box = true, .nachLog = 4, .ohneLog = 4, .integritaet = Integritaet::AlsFehler },
        "Angebotsposition", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = ausKontrolle(t, m,
                { "keyVerkaufAngebotKontrolle", "lvAngebote", "Angebotskopf", "AngebotsNr", "AngebotsJahr", "frmAngebot" },
                t.angebotKey);
            if (!w)
                return nullptr;
            t.karte(w, QStringLiteral("Übersicht"));
            auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
            if (!liste || liste->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("the offer lists no position"));
                return w;
            }
            FailureTable::zeileKlicken(*liste, 0, true);
            t.karte(w, QStringLiteral("Angebot"));
            t.tippen(w, QStringLiteral("txtDaten(6)"), QStringLiteral("45"));
            return w;
        },
        hinzufuegen });
    // The head text stored on leaving its box: the text save has no handling of its own, its
    // failure is the head's save.
    z.append({ "frmAngebot", "Kopftext verlassen",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 4, .integritaet = Integritaet::AlsFehler }, "Angebotskopf",
        "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = angebotGespeichert(t, m);
            if (w)
                t.karte(w, QStringLiteral("Bemerkungen"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.tippen(w, QStringLiteral("txtDaten(9)"), QStringLiteral("Unser Angebot")); } });
    // Entry "1" on the remarks' tab saves the head as it stands.
    z.append({ "frmAngebot", "Funktion 1 (Bemerkungen), Kopf geändert",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 4, .integritaet = Integritaet::AlsFehler }, "Angebotskopf",
        "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = angebotGespeichert(t, m);
            if (w && t.karte(w, QStringLiteral("Bemerkungen")))
                if (auto* fuss = t.steuer<ui::TextBase>(w, QStringLiteral("txtDaten(10)")))
                    fuss->setText(QStringLiteral("Gültig vier Wochen"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { eintrag(t, w, "1"); } });
}

// --- the purchase order ------------------------------------------------------------------------

void bestellungPositionen(FailureTable& t, QWidget* w)
{
    if (auto* tabs = t.steuer<ui::TabControl>(w, QStringLiteral("SStab")))
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    ruhe();
}

// A new purchase order: the supplier (which presets the terms), the site's delivery address, 80
// bags of citric acid at the supplier's price.
QWidget* bestellungGefuellt(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = t.menue(m, QStringLiteral("keyBestellungErfassen"));
    if (!w)
        return nullptr;
    t.waehlen(w, QStringLiteral("cmbLieferanten"), QStringLiteral("Elbe Rohstoffe GmbH"));
    t.waehlen(w, QStringLiteral("cmbLieferadressen"), QStringLiteral("Tarvik Demo Handel GmbH"));
    bestellungPositionen(t, w);
    if (auto* c = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbLieferantenArtikel"))) {
        c->setValue(QStringLiteral("10020"));
        Q_EMIT c->clicked();
        ruhe();
    }
    t.tippen(w, QStringLiteral("txtDaten(8)"), QStringLiteral("80"));
    return w;
}

QWidget* bestellungGespeichert(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = bestellungGefuellt(t, m);
    if (!w)
        return nullptr;
    t.klicken(w, QStringLiteral("cmdHinzufuegen"));
    stumm(t, "the purchase order's first position");
    return w;
}

QWidget* bestellungPositionGewaehlt(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = bestellungGespeichert(t, m);
    if (!w)
        return nullptr;
    t.karte(w, QStringLiteral("Übersicht"));
    auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
    if (!liste || liste->rowCount() == 0) {
        t.m_fuellfehler.append(QStringLiteral("no purchase order position listed"));
        return w;
    }
    FailureTable::zeileKlicken(*liste, 0, true);
    bestellungPositionen(t, w);
    return w;
}

void bestellungZeilen(QList<Fehlerzeile>& z)
{
    const QString kopf = s("BestellkopfAnlegenBearbeiten aus: frmBestellung|Fehler beim Speichern des Bestellkopfes");
    const QString position = s("BestellPositionAnlegenBearbeiten aus: frmBestellung|Fehler beim Speichern der Bestellposition");
    const QString loeschdienst = s("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes");
    const auto hinzufuegen = [](FailureTable& t, QWidget* w) {
        bestellungPositionen(t, w);
        t.klicken(w, QStringLiteral("cmdHinzufuegen"));
    };
    // A failed head: its log-book row with the box, no message after it; without the row message
    // 3 for the creation (the description's 0 would tell a save).
    z.append({ "frmBestellung", "Hinzufügen, Kopf neu",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 3, .integritaet = Integritaet::AlsFehler }, "Bestellkopf",
        "INSERT", bestellungGefuellt, hinzufuegen });
    // A failed position: its log-book row with the box, then 3 in a window opened for a new order;
    // without the row 3 too (the description's 0 would tell a save).
    z.append({ "frmBestellung", "Hinzufügen, Position neu",
        { .log = { position }, .box = true, .nachLog = 3, .ohneLog = 3, .integritaet = Integritaet::AlsFehler },
        "Bestellposition", "INSERT", bestellungGefuellt, hinzufuegen });
    z.append({ "frmBestellung", "Hinzufügen, Position geändert",
        { .log = { position }, .box = true, .nachLog = 3, .ohneLog = 3, .integritaet = Integritaet::AlsFehler },
        "Bestellposition", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = bestellungPositionGewaehlt(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(8)"), QStringLiteral("90"));
            return w;
        },
        hinzufuegen });
    // Deletion errors are the deletion service's: 28 for a refusal by the rules, else its
    // log-book row with the box and message 5.
    z.append({ "frmBestellung", "Löschen, Position",
        { .log = { loeschdienst },
            .box = true,
            .nachLog = 5,
            .ohneLog = 5,
            .integritaet = Integritaet::Meldung,
            .integritaetsmeldung = 28,
            .vorher = { QStringLiteral("17") } },
        "Bestellposition", "DELETE", bestellungPositionGewaehlt, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.klicken(w, QStringLiteral("cmdLoeschen"));
        } });
    // Entry "1" on the head's tab: the head's log-book row with the box; without it message 4
    // (the description's 1 would tell a save).
    z.append({ "frmBestellung", "Funktion 1, Kopf geändert",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 4, .integritaet = Integritaet::AlsFehler }, "Bestellkopf",
        "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = bestellungGespeichert(t, m);
            if (w && t.karte(w, QStringLiteral("Bestellkopf")))
                t.tippen(
                    w, QStringLiteral("txtDatum(0)"), QDate::currentDate().addDays(12).toString(QStringLiteral("dd.MM.yyyy")));
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.karte(w, QStringLiteral("Bestellkopf"));
            t.ja(true);
            auto* box = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
            if (box)
                box->setValue(QStringLiteral("1"));
            t.mitGrund(w, QStringLiteral("cmdAusfuehren"));
        } });
    // The purchase order opened to edit from its control: a changed position is followed by 4.
    z.append({ "frmBestellung", "Hinzufügen, Position geändert (Bearbeitung)",
        { .log = { position }, .box = true, .nachLog = 4, .ohneLog = 4, .integritaet = Integritaet::AlsFehler },
        "Bestellposition", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = ausKontrolle(t, m,
                { "keyBestellkontrolle", "lvBestellungen", "Bestellkopf", "BestellNr", "Bestelljahr", "frmBestellung" },
                t.bestellungKey);
            if (!w)
                return nullptr;
            t.karte(w, QStringLiteral("Übersicht"));
            auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvPositionen"));
            if (!liste || liste->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("the purchase order lists no position"));
                return w;
            }
            FailureTable::zeileKlicken(*liste, 0, true);
            bestellungPositionen(t, w);
            t.tippen(w, QStringLiteral("txtDaten(8)"), QStringLiteral("1600"));
            return w;
        },
        hinzufuegen });
    // A text of the texts' tab stored on leaving its box: the head's save.
    z.append({ "frmBestellung", "Kopftext verlassen",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 4, .integritaet = Integritaet::AlsFehler }, "Bestellkopf",
        "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = bestellungGespeichert(t, m);
            if (w)
                t.karte(w, QStringLiteral("Kopf,- Fusstext / Bemerkung"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.tippen(w, QStringLiteral("txtDaten(17)"), QStringLiteral("Anlieferung Tor 3")); } });
}

// --- the cash desk -----------------------------------------------------------------------------

// The cash desk with the glass cleaner from the first warehouse, 2 bottles at its price.
QWidget* kasseGefuellt(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = t.menue(m, QStringLiteral("keyVerkaufKasse"));
    if (!w)
        return nullptr;
    stumm(t, "opening the cash desk");
    t.waehlen(w, QStringLiteral("cmbArtikelKasse"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    t.waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
    t.tippen(w, QStringLiteral("txtDaten(4)"), QStringLiteral("2"));
    return w;
}

QWidget* kasseGespeichert(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = kasseGefuellt(t, m);
    if (!w)
        return nullptr;
    t.klicken(w, QStringLiteral("cmdHinzufuegen"));
    stumm(t, "the sale's first position");
    auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvAuftraege"));
    if (!liste || liste->rowCount() == 0)
        t.m_fuellfehler.append(QStringLiteral("no position of the sale listed"));
    return w;
}

void kasseZeilen(QList<Fehlerzeile>& z)
{
    const QString kopf = s("AuftragskopfAnlegenBearbeiten aus: frmAuftragKasse|Fehler beim Speichern des Auftragskopfes");
    const QString position
        = s("AuftragsPositionAnlegenBearbeitenLoeschen aus: frmAuftragKasse|Fehler beim Speichern der Auftragsposition");
    const QString loeschdienst = s("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes");
    const auto hinzufuegen = [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdHinzufuegen")); };
    // The first position writes the head: a failed head is logged with the box and says no more;
    // without the row message 3 (the description's 0 would tell a save).
    z.append({ "frmAuftragKasse", "Hinzufügen, Kopf neu",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 3, .integritaet = Integritaet::AlsFehler }, "Auftragskopf",
        "INSERT", kasseGefuellt, hinzufuegen });
    // A failed position: its log-book row with the box, then 4; without the row 4 too (the
    // description's 1 would tell a save).
    z.append({ "frmAuftragKasse", "Hinzufügen, Position neu",
        { .log = { position }, .box = true, .nachLog = 4, .ohneLog = 4, .integritaet = Integritaet::AlsFehler },
        "Auftragsposition", "INSERT", kasseGefuellt, hinzufuegen });
    // The same article again under the position number shown: the stored position is changed.
    z.append({ "frmAuftragKasse", "Hinzufügen, Position geändert",
        { .log = { position }, .box = true, .nachLog = 4, .ohneLog = 4, .integritaet = Integritaet::AlsFehler },
        "Auftragsposition", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = kasseGespeichert(t, m);
            if (!w)
                return nullptr;
            t.tippen(w, QStringLiteral("txtDaten(11)"), QStringLiteral("1"));
            t.waehlen(w, QStringLiteral("cmbArtikelKasse"), QStringLiteral("Glasreiniger, Flasche 1 l"));
            t.waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
            t.tippen(w, QStringLiteral("txtDaten(4)"), QStringLiteral("1"));
            return w;
        },
        hinzufuegen });
    // The selected position deleted through the deletion service: question 17, then its report.
    z.append({ "frmAuftragKasse", "Löschen, Position",
        { .log = { loeschdienst },
            .box = true,
            .nachLog = 5,
            .ohneLog = 5,
            .integritaet = Integritaet::Meldung,
            .integritaetsmeldung = 28,
            .vorher = { QStringLiteral("17") } },
        "Auftragsposition", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = kasseGespeichert(t, m);
            if (w)
                t.zeile(w, QStringLiteral("lvAuftraege"), QStringLiteral("1"), 0);
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.klicken(w, QStringLiteral("cmdLoeschen"));
        } });
    // Entry "3" completes the sale, reserving its goods first: a reservation the database refuses
    // is logged with the detailed box, then message 4 (3 when the row could not be written).
    z.append({ "frmAuftragKasse", "Funktion 3, Verkauf abschließen",
        { .log = { s("Reservieren aus: frmAuftragKasse|Fehler beim Reservieren des Verkaufs") },
            .box = true,
            .nachLog = 4,
            .ohneLog = 3,
            .integritaet = Integritaet::AlsFehler },
        "AuftragsReservierungen", "INSERT", kasseGespeichert, [](FailureTable& t, QWidget* w) { eintrag(t, w, "3"); } });
}

// --- the contracts -----------------------------------------------------------------------------

// A new sales contract as the window's save needs it.
QWidget* kontraktGefuellt(FailureTable& t, shell::frmMDI& m)
{
    modus(m, true);
    QWidget* w = t.menue(m, QStringLiteral("keyKontrakte"));
    modus(m, false);
    if (!w)
        return nullptr;
    t.klicken(w, QStringLiteral("Verkauf"));
    t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("Jahresrahmen Glasreiniger"));
    t.waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
    t.waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
    t.tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("500"));
    t.waehlenIn(w, QStringLiteral("cmbMengeneinheitB"), 1, QStringLiteral("1"));
    t.waehlenIn(w, QStringLiteral("cmbPreiseinheitA"), 1, QStringLiteral("1"));
    t.tippen(w, QStringLiteral("txtDaten(13)"), QStringLiteral("2,10"));
    return w;
}

// A contract stored through the window, then the window opened in edit mode on the first one.
QWidget* kontraktBearbeiten(FailureTable& t, shell::frmMDI& m)
{
    QWidget* neu = kontraktGefuellt(t, m);
    if (!neu)
        return nullptr;
    eintrag(t, neu, "1");
    if (const QStringList gesehen = t.boxen(); gesehen != QStringList { QStringLiteral("0") })
        t.m_fuellfehler.append(QStringLiteral("the contract's save showed ") + gesehen.join(u','));
    modus(m, false);
    return t.menue(m, QStringLiteral("keyKontrakte"));
}

void kontraktZeilen(QList<Fehlerzeile>& z)
{
    const QString log = s("DatenAnlegenBearbeiten aus: frmKontrakte|Fehler beim Speichern der Kontrakte");
    const QString loeschdienst = s("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes");
    // A failed save: the log-book row without the box, then 3 for an insert; the save tests for
    // no refusal by the rules.
    z.append({ "frmKontrakte", "Funktion 1, neuer Kontrakt",
        { .log = { log }, .nachLog = 3, .ohneLog = 3, .integritaet = Integritaet::AlsFehler }, "Kontrakte", "INSERT",
        kontraktGefuellt, [](FailureTable& t, QWidget* w) { eintrag(t, w, "1"); } });
    z.append({ "frmKontrakte", "Funktion 1, Kontrakt geändert",
        { .log = { log }, .nachLog = 4, .ohneLog = 4, .integritaet = Integritaet::AlsFehler }, "Kontrakte", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = kontraktBearbeiten(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDatum(1)"), QStringLiteral("31.12.2030"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    // Entry "2": the deletion service, question 17, then its report.
    z.append({ "frmKontrakte", "Funktion 2, Kontrakt gelöscht",
        { .log = { loeschdienst },
            .box = true,
            .nachLog = 5,
            .ohneLog = 5,
            .integritaet = Integritaet::Meldung,
            .integritaetsmeldung = 28,
            .vorher = { QStringLiteral("17") } },
        "Kontrakte", "DELETE", kontraktBearbeiten, [](FailureTable& t, QWidget* w) {
            t.ja(true);
            eintrag(t, w, "2");
        } });
}

// --- the supplier invoice ----------------------------------------------------------------------

// The demo's purchase order's second position received in full (once): a candidate of a
// take-over. Its supplier's id.
QString wareEingegangen(FailureTable& t)
{
    const services::frame::DocumentKey& b = t.bestellungKey;
    const QString lieferant
        = t.db()
              .scalar(QStringLiteral("SELECT LieferantID FROM Bestellkopf WHERE Mandant = 1 AND BestellNr = ? "
                                     "AND Bestelljahr = ?"),
                  { b.nummer, b.jahr })
              .toString();
    const qint64 geliefert
        = t.db()
              .scalar(QStringLiteral("SELECT COUNT(*) FROM Bestellposition WHERE Mandant = 1 AND BestellNr = ? "
                                     "AND Bestelljahr = ? AND Bestellposition = 2 AND Liefermenge > 0"),
                  { b.nummer, b.jahr })
              .toLongLong();
    if (geliefert == 0) {
        db::UnitOfWork unit(t.db());
        if (!warehouse::modEinkauf::EKBestellpositionLieferung(
                unit, { 1, b.standort, lieferant, b.nummer, b.jahr, 2 }, Decimal(3), Decimal()))
            t.m_fuellfehler.append(QStringLiteral("the purchase order's position could not be received"));
        warehouse::modEinkauf::BestellStatusUeberpruefen(unit, 1, b.standort, lieferant, b.nummer, b.jahr);
        unit.commit();
    }
    return lieferant;
}

// A new invoice in create mode: the supplier, its received position ticked, the supplier's
// invoice number and the payment term, ready for "Übernehmen".
QWidget* rechnungGefuellt(FailureTable& t, shell::frmMDI& m)
{
    const QString lieferant = wareEingegangen(t);
    modus(m, true);
    QWidget* w = t.menue(m, QStringLiteral("keyEinkaufRechnung"));
    modus(m, false);
    if (!w)
        return nullptr;
    t.waehlenIn(w, QStringLiteral("cmbLieferanten"), 1, lieferant);
    t.tippen(
        w, QStringLiteral("txtDaten(4)"), QStringLiteral("LR-") + QString::number(QDateTime::currentMSecsSinceEpoch() % 100000));
    t.waehlenIn(w, QStringLiteral("cmbZahlungsbedingungen"), 1, QStringLiteral("2"));
    if (auto* tabs = t.steuer<ui::TabControl>(w, QStringLiteral("SStab"))) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        ruhe();
    }
    auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvBestellung"));
    bool angehakt = false;
    for (int r = 0; liste && r < liste->rowCount(); ++r)
        if (liste->text(r, u"Bestell-Nr") == QString::number(t.bestellungKey.nummer)
            && liste->text(r, u"Pos") == QStringLiteral("2")) {
            liste->setChecked(r, true);
            angehakt = true;
        }
    if (!angehakt)
        t.m_fuellfehler.append(QStringLiteral("the received position is no candidate"));
    ruhe();
    return w;
}

void uebernehmen(FailureTable& t, QWidget* w)
{
    t.klicken(w, QStringLiteral("cmbUebernehmen"));
}

// The invoice taken over, its position chosen on the positions tab.
QWidget* rechnungUebernommen(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = rechnungGefuellt(t, m);
    if (!w)
        return nullptr;
    uebernehmen(t, w);
    stumm(t, "the take-over");
    t.zeile(w, QStringLiteral("lvPos"), QString::number(t.bestellungKey.nummer));
    return w;
}

void rechnungZeilen(QList<Fehlerzeile>& z)
{
    const QString kopf = s("EKRechnungskopfAnlegenBearbeiten aus: frmEKRechnung|Fehler beim Speichern des Rechnungskopfes");
    const QString anlegen = s("EKRechnungsPositionAnlegen aus: frmEKRechnung|Fehler beim Speichern der Rechnungsposition");
    const QString buchen = s("EKRechnungsPositionBearbeiten aus: frmEKRechnung|Fehler beim Speichern der Rechnungsposition");
    // The take-over's head: its log-book row with the box, no message after it; without the row
    // message 3 (the description's 0 would tell a save).
    z.append({ "frmEKRechnung", "Übernehmen, Kopf neu",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 3, .integritaet = Integritaet::AlsFehler }, "EKRechnungskopf",
        "INSERT", rechnungGefuellt, uebernehmen });
    // A position the take-over creates: the same with the position's row.
    z.append({ "frmEKRechnung", "Übernehmen, Position neu",
        { .log = { anlegen }, .box = true, .nachLog = 0, .ohneLog = 3, .integritaet = Integritaet::AlsFehler },
        "EKRechnungsposition", "INSERT", rechnungGefuellt, uebernehmen });
    // Booking the chosen position: its log-book row with the box; without the row message 4 (the
    // description's 0 or 1 would tell a save).
    z.append({ "frmEKRechnung", "Buchen, Position",
        { .log = { buchen }, .box = true, .nachLog = 0, .ohneLog = 4, .integritaet = Integritaet::AlsFehler },
        "EKRechnungsposition", "UPDATE", rechnungUebernommen,
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdRGPosBearbeiten")); } });
    // Entry "1" on the head's tab writes the changes of the head taken over.
    z.append({ "frmEKRechnung", "Funktion 1, Kopf geändert",
        { .log = { kopf }, .box = true, .nachLog = 0, .ohneLog = 4, .integritaet = Integritaet::AlsFehler }, "EKRechnungskopf",
        "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = rechnungUebernommen(t, m);
            if (w && t.karte(w, QStringLiteral("Rechnungskopf")))
                t.tippen(w, QStringLiteral("txtDaten(10)"), QStringLiteral("Skonto geprüft"));
            return w;
        },
        [](FailureTable& t, QWidget* w) {
            t.karte(w, QStringLiteral("Rechnungskopf"));
            auto* box = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
            if (box)
                box->setValue(QStringLiteral("1"));
            t.mitGrund(w, QStringLiteral("cmdAusfuehren"));
        } });
}

void reservierungZeilen(QList<Fehlerzeile>& z)
{
    // The manual reservation opened from the order: a reservation the database refuses is
    // logged with its number and told with message 13 (the description's row write reports
    // nothing; a failed reservation then looked like one written).
    z.append({ "frmAuftragReservierung", "Reservieren",
        { .log = { s("Reservieren aus: frmAuftragReservierung|Fehler beim Schreiben der Reservierung") },
            .nachLog = 13,
            .ohneLog = 13,
            .integritaet = Integritaet::AlsFehler },
        "AuftragsReservierungen", "INSERT", reservierungBereit,
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdReservieren")); } });
    // Entry "3" deletes the ticked reservations: told as a failed write of the reservation.
    z.append({ "frmAuftragReservierung", "Funktion 3, Reservierung gelöscht",
        { .log = { s("ReservierungenLoeschen aus: frmAuftragReservierung|Fehler beim Schreiben der Reservierung") },
            .nachLog = 13,
            .ohneLog = 13,
            .integritaet = Integritaet::AlsFehler },
        "AuftragsReservierungen", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* r = reservierungBereit(t, m);
            if (!r)
                return nullptr;
            t.klicken(r, QStringLiteral("cmdReservieren"));
            t.boxen();
            auto* liste = t.steuer<ui::ListView>(r, QStringLiteral("lvPositionen"));
            if (!liste || liste->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("no reservation listed"));
                return r;
            }
            liste->setChecked(0, true);
            ruhe();
            return r;
        },
        [](FailureTable& t, QWidget* w) { eintrag(t, w, "3"); } });
}

} // namespace

QList<Fehlerzeile> zeilenBelege()
{
    QList<Fehlerzeile> z;
    auftragZeilen(z);
    angebotZeilen(z);
    bestellungZeilen(z);
    kasseZeilen(z);
    kontraktZeilen(z);
    rechnungZeilen(z);
    reservierungZeilen(z);
    return z;
}

} // namespace tarvik::test
