// The failure table's rows of this area: one per window and writing action, read from the
// window's description. The master-data windows share their save's reading: a failed save writes
// the log-book row "DatenAnlegenBearbeiten aus: <window>" with the window's text, without the
// detailed box, then message 3 (a new row) or 4 (a change); the save tests for no refusal by the
// database's rules, so such a refusal takes the same path. When the log book refuses its row too,
// the log writer's own box is followed by message 3 or 4 (never by the success messages 0 or 1).
// A deletion goes through the deletion service: question 17, then 28 for a refusal by the rules,
// else its own log-book row with the detailed box and message 5.
#include "partners/frmFirmenstammBanken.h"
#include "services/modLogbuch.h"
#include "test_failure_table.h"
#include "ui/Colors.h"

#include <QCoreApplication>
#include <QToolButton>

namespace tarvik::test {

namespace {

using services::frame::Integritaet;

void warten()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString speicherLog(const char* fenster, const char* eintrag)
{
    return QStringLiteral("DatenAnlegenBearbeiten aus: ") + QString::fromLatin1(fenster) + u'|' + QString::fromUtf8(eintrag);
}

// A master-data window's failed save, a new row (3) or a change (4); `box`: the window asks the
// log writer for its detailed box.
Lesart gespeichert(const char* fenster, const char* eintrag, bool neu, bool box = false)
{
    const qint32 meldung = neu ? 3 : 4;
    return { .log = { speicherLog(fenster, eintrag) },
        .box = box,
        .nachLog = meldung,
        .ohneLog = meldung,
        .integritaet = Integritaet::AlsFehler };
}

// The deletion service's reading, after its question.
Lesart geloescht()
{
    return { .log = { QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes") },
        .box = true,
        .nachLog = 5,
        .ohneLog = 5,
        .integritaet = Integritaet::Meldung,
        .integritaetsmeldung = 28,
        .vorher = { QStringLiteral("17") } };
}

// The window of a menu entry opened with the tool bar in create mode (set back to edit mode after).
QWidget* anlegen(FailureTable& t, shell::frmMDI& m, const char* key)
{
    QTest::mouseClick(m.btnBearbeiten(), Qt::LeftButton);
    warten();
    const bool anlage = m.bolAnlageModus();
    QWidget* w = anlage ? t.menue(m, QString::fromLatin1(key)) : nullptr;
    if (!anlage)
        t.m_fuellfehler.append(QStringLiteral("the tool bar did not switch to create mode"));
    QTest::mouseClick(m.btnBearbeiten(), Qt::LeftButton);
    warten();
    return w;
}

// Marks the mandatory boxes with the function box's entry and fills those left empty, as a
// person fills them: a choice box with its first row (the home country where it offers one), a
// key typed with `schluessel`, any other box with "1". Boxes that another choice empties (the
// postcode after the country) are filled on the next round.
void pflichtfelderFuellen(FailureTable& t, QWidget* w, const QString& schluessel = QStringLiteral("90001"))
{
    for (int runde = 0; runde < 3; ++runde) {
        auto* funktion = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
        if (!funktion)
            return;
        for (int r = 0; r < funktion->rowCount(); ++r)
            if (funktion->cell(r, 1).contains(QLatin1String("Pflichtfeld"))
                || funktion->cell(r, 2).contains(QLatin1String("Pflichtfeld"))) {
                funktion->setListIndex(r);
                warten();
                t.klicken(w, QStringLiteral("cmdAusfuehren"));
                break;
            }
        bool gefuellt = false;
        for (ui::TextBase* feld : w->findChildren<ui::TextBase*>()) {
            if (feld->backColor() != ui::mandatoryYellow() || !feld->text().isEmpty() || !feld->isEnabled() || feld->isLocked()
                || feld->objectName().isEmpty())
                continue;
            gefuellt = true;
            t.pflichtFuellen(w, feld, feld->objectName() == u"txtDaten(0)" ? schluessel : QStringLiteral("1"));
        }
        if (!gefuellt)
            return;
    }
}

// The text of `box` typed over (its text and " x").
void aendern(FailureTable& t, QWidget* w, const QString& box)
{
    if (auto* b = t.steuer<ui::TextBase>(w, box))
        t.tippen(w, box, b->text().left(20) + QStringLiteral(" x"));
}

using Fuellen = std::function<void(FailureTable&, QWidget*)>;

// Opens the window of a menu entry in create mode and fills it for a new row.
std::function<QWidget*(FailureTable&, shell::frmMDI&)> neu(const char* key, Fuellen fuellen)
{
    return [key, fuellen](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        QWidget* w = anlegen(t, m, key);
        if (w)
            fuellen(t, w);
        return w;
    };
}

const Fuellen pflicht = [](FailureTable& t, QWidget* w) { pflichtfelderFuellen(t, w); };

// A master-data window of a menu entry and its three writing actions: a new row, a change of the
// first row shown (typed into `box`), the deletion of that row.
void stammfenster(QList<Fehlerzeile>& z, const char* fenster, const char* key, const char* tabelle, const char* eintrag,
    const char* box, bool details = false, const Fuellen& fuellen = pflicht)
{
    z.append({ fenster, "Speichern, neuer Satz", gespeichert(fenster, eintrag, true, details), tabelle, "INSERT",
        neu(key, fuellen), [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ fenster, "Speichern, geänderter Satz", gespeichert(fenster, eintrag, false, details), tabelle, "UPDATE",
        [key, box](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QString::fromLatin1(key));
            if (w) {
                // the shown row's empty mandatory boxes filled first, as its save needs them
                pflichtfelderFuellen(t, w);
                aendern(t, w, QString::fromLatin1(box));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ fenster, "Löschen", geloescht(), tabelle, "DELETE",
        [key](FailureTable& t, shell::frmMDI& m) -> QWidget* { return t.menue(m, QString::fromLatin1(key)); },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Löschen"));
        } });
}

// The bank-account window as the customer window opens it: its tab "Bank", the button for a new
// account, or a double click on the customer's first account.
QWidget* bankfenster(FailureTable& t, shell::frmMDI& m, bool neu)
{
    QWidget* kunde = t.menue(m, QStringLiteral("keyAdressenKunden"));
    if (!kunde || !t.karte(kunde, QStringLiteral("Bank")))
        return nullptr;
    if (neu) {
        t.klicken(kunde, QStringLiteral("cmdKonto"));
    } else {
        auto* lv = t.steuer<ui::ListView>(kunde, QStringLiteral("lv"));
        if (!lv || lv->rowCount() == 0) {
            t.m_fuellfehler.append(QStringLiteral("the customer has no bank account"));
            return nullptr;
        }
        FailureTable::zeileKlicken(*lv, 0, true);
    }
    warten();
    for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
        if (auto* b = dynamic_cast<partners::frmFirmenstammBanken*>(sub->widget()))
            return b;
    t.m_fuellfehler.append(QStringLiteral("no bank-account window opened"));
    return nullptr;
}

// The demo's client company keeps no natural-discount price list: one to assign.
void naturalListe(FailureTable& t)
{
    const qint32 mandant = t.session.lngMandant;
    t.exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, NaturalJN) SELECT ?, ?, ?, 1 "
                          "WHERE NOT EXISTS (SELECT 1 FROM Preislistenkopf WHERE Mandant = ? AND NaturalJN = 1)"),
        { mandant, 9901, QStringLiteral("Natural Sommer"), mandant });
}

} // namespace

QList<Fehlerzeile> zeilenStammdaten()
{
    QList<Fehlerzeile> z;
    // The customer master; a change: the shown customer's second telephone typed over.
    stammfenster(z, "frmKundenstamm", "keyAdressenKunden", "Kunden", "Fehler beim Speichern des Kundenstamm", "txtDaten(8)");

    // The customer's price lists and natural-discount lists, on their tabs: a list assigned from
    // the left, the customer's first list removed on the right. Either failure: the log-book row
    // with the detailed box, then 3 or 4 by the window's mode (edit mode here: 4), nothing after
    // the log writer's own box; a refusal by the rules the same way.
    const Lesart zuordnung { .log
        = { QStringLiteral("Preislistenzurdnung aus: frmKundenstamm|Fehler beim Speichern des Preisliste") },
        .box = true,
        .nachLog = 4,
        .ohneLog = 0,
        .integritaet = Integritaet::AlsFehler };
    for (const bool natural : { false, true }) {
        const QString tab = natural ? QStringLiteral("Rabatt") : QStringLiteral("Preislisten");
        const QString links = natural ? QStringLiteral("lvVerfuegbarNatural") : QStringLiteral("lvVerfuegbarePreislisten");
        const QString rechts = natural ? QStringLiteral("lvKundenNatural") : QStringLiteral("lvKundenPreislisten");
        const QString hin = natural ? QStringLiteral("cmdNaturalRight") : QStringLiteral("cmdRight");
        const QString weg = natural ? QStringLiteral("cmdNaturalLeft") : QStringLiteral("cmdLeft");
        z.append({ "frmKundenstamm", natural ? "Natural-Preisliste zuordnen" : "Preisliste zuordnen", zuordnung,
            "KundenPreislisten", "INSERT",
            [natural, tab, links](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                if (natural)
                    naturalListe(t);
                QWidget* w = t.menue(m, QStringLiteral("keyAdressenKunden"));
                if (!w || !t.karte(w, tab))
                    return nullptr;
                auto* lv = t.steuer<ui::ListView>(w, links);
                if (!lv || lv->rowCount() == 0) {
                    t.m_fuellfehler.append(links + QStringLiteral(" offers no list"));
                    return nullptr;
                }
                FailureTable::zeileKlicken(*lv, lv->rowCount() - 1);
                return w;
            },
            [hin](FailureTable& t, QWidget* w) { t.klicken(w, hin); } });
        z.append({ "frmKundenstamm", natural ? "Natural-Preisliste entfernen" : "Preisliste entfernen", zuordnung,
            "KundenPreislisten", "DELETE",
            [natural, tab, links, rechts, hin](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                if (natural)
                    naturalListe(t);
                QWidget* w = t.menue(m, QStringLiteral("keyAdressenKunden"));
                if (!w || !t.karte(w, tab))
                    return nullptr;
                auto* rv = t.steuer<ui::ListView>(w, rechts);
                if (rv && rv->rowCount() == 0) {
                    // the customer gets a list first, as a person assigns one
                    auto* lv = t.steuer<ui::ListView>(w, links);
                    if (lv && lv->rowCount() > 0) {
                        FailureTable::zeileKlicken(*lv, 0);
                        t.klicken(w, hin);
                    }
                }
                if (!rv || rv->rowCount() == 0) {
                    t.m_fuellfehler.append(rechts + QStringLiteral(" holds no list"));
                    return nullptr;
                }
                FailureTable::zeileKlicken(*rv, 0);
                return w;
            },
            [weg](FailureTable& t, QWidget* w) { t.klicken(w, weg); } });
    }

    // In a window opened to create, the customer saved first: 3 after the log-book row.
    Lesart zuordnungNeu = zuordnung;
    zuordnungNeu.nachLog = 3;
    z.append({ "frmKundenstamm", "Preisliste zuordnen, Anlegemodus", zuordnungNeu, "KundenPreislisten", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = anlegen(t, m, "keyAdressenKunden");
            if (!w)
                return nullptr;
            static int gespeichert = 0; // each run saves a customer of its own
            pflichtfelderFuellen(t, w, QString::number(90100 + ++gespeichert));
            t.dialogs.noted.clear();
            t.stammSpeichern(w);
            if (t.dialogs.noted != QStringList { services::modLogbuch::Meldung(t.session, t.db(), 0) })
                t.m_fuellfehler.append(QStringLiteral("the customer was not saved: ") + t.dialogs.noted.join(u'|'));
            if (!t.karte(w, QStringLiteral("Preislisten")))
                return nullptr;
            auto* lv = t.steuer<ui::ListView>(w, QStringLiteral("lvVerfuegbarePreislisten"));
            if (!lv || lv->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("no price list offered"));
                return nullptr;
            }
            FailureTable::zeileKlicken(*lv, 0);
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdRight")); } });

    // The customer's contacts and delivery addresses, from their menu entries.
    stammfenster(z, "frmAnsprechpartnerKunde", "keyAdressenKundenAnsprechpartner", "AnsprechpartnerKunde",
        "Fehler beim Speichern der Ansprechpartner Kunde", "txtDaten(5)");
    stammfenster(z, "frmKundenLieferadressen", "keyAdressenKundenLieferadressen", "KundenLieferadressen",
        "Fehler beim Speichern der Lieferadressen des Kunden", "txtDaten(8)");

    // The bank accounts, as the customer window opens them; the window asks for the detailed box.
    const char* bank = "Fehler beim Speichern der Bankverbindung";
    z.append({ "frmFirmenstammBanken", "Speichern, neuer Satz", gespeichert("frmFirmenstammBanken", bank, true, true),
        "Bankenstamm", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = bankfenster(t, m, true);
            if (w) {
                t.tippen(w, QStringLiteral("txtDaten(1)"), QStringLiteral("29050101"));
                t.tippen(w, QStringLiteral("txtDaten(3)"), QStringLiteral("1234567"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ "frmFirmenstammBanken", "Speichern, geänderter Satz", gespeichert("frmFirmenstammBanken", bank, false, true),
        "Bankenstamm", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = bankfenster(t, m, false);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(4)"), QStringLiteral("Inhaberin"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ "frmFirmenstammBanken", "Löschen", geloescht(), "Bankenstamm", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) { return bankfenster(t, m, false); },
        [](FailureTable& t, QWidget* w) {
            t.ja(true);
            t.funktion(w, QStringLiteral("Löschen"));
        } });

    // Suppliers (a typed key) and their contacts.
    stammfenster(z, "frmLieferanten", "keyAdressenLieferantenStamm", "Lieferanten", "Fehler beim Speichern des Lieferantenstamm",
        "txtDaten(8)");
    stammfenster(z, "frmAnsprechpartnerLieferant", "keyAdressenLieferantenAnsprechpartner", "AnsprechpartnerLieferant",
        "Fehler beim Speichern der Ansprechpartner Lieferant", "txtDaten(5)");

    // Tours and carriers, prospects.
    stammfenster(z, "frmTourSpeditionen", "keyAdressenSpedition", "TourSpeditionen", "Fehler beim Speichern der Tour,-Spedition",
        "txtDaten(2)");
    stammfenster(z, "frmInteressenten", "keyAdressenInteressenten", "Interessenten", "Fehler beim Speichern des Interessenten",
        "txtDaten(8)");

    // Field representatives, and the scale of the shown one on its tab.
    stammfenster(
        z, "frmAussendienst", "keyAdressenAussendienst", "Aussendienst", "Fehler beim Speichern des Aussendienst", "txtDaten(7)");
    const auto stufe = [](FailureTable& t, QWidget* w, const QString& ab) {
        t.karte(w, QStringLiteral("Staffelung"));
        auto* kunden = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbKunden"));
        if (!kunden || kunden->rowCount() == 0) {
            t.m_fuellfehler.append(QStringLiteral("cmbKunden offers no customer"));
            return;
        }
        kunden->setFocus();
        kunden->setListIndex(0);
        Q_EMIT kunden->clicked();
        warten();
        t.tippen(w, QStringLiteral("txtDaten(13)"), ab);
        t.tippen(w, QStringLiteral("txtDaten(14)"), QStringLiteral("2,5"));
    };
    // A new step: its log-book row with the representative's text, then 3.
    z.append({ "frmAussendienst", "Staffel hinzufügen",
        { .log = { QStringLiteral("PositionAnlegenBearbeiten aus: frmAussendienst|Fehler beim Speichern des Aussendienst") },
            .nachLog = 3,
            .ohneLog = 3,
            .integritaet = Integritaet::AlsFehler },
        "Aussendienststaffel", "INSERT",
        [stufe](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyAdressenAussendienst"));
            if (w)
                stufe(t, w, QStringLiteral("7777"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdHinzufuegen")); } });
    // A step changed: the step chosen in the list (added first with the server answering), its
    // rate typed over; the log-book row, then 4.
    z.append({ "frmAussendienst", "Staffel ändern",
        { .log = { QStringLiteral("PositionAnlegenBearbeiten aus: frmAussendienst|Fehler beim Speichern des Aussendienst") },
            .nachLog = 4,
            .ohneLog = 4,
            .integritaet = Integritaet::AlsFehler },
        "Aussendienststaffel", "UPDATE",
        [stufe](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyAdressenAussendienst"));
            if (!w || !t.karte(w, QStringLiteral("Staffelung")))
                return nullptr;
            auto* lv = t.steuer<ui::ListView>(w, QStringLiteral("lvUebersicht"));
            bool da = false;
            for (int r = 0; lv && r < lv->rowCount(); ++r)
                da = da || lv->rowTexts(r).contains(QStringLiteral("6.666,00"));
            if (!da) {
                stufe(t, w, QStringLiteral("6666"));
                t.klicken(w, QStringLiteral("cmdHinzufuegen"));
            }
            if (t.zeile(w, QStringLiteral("lvUebersicht"), QStringLiteral("6.666,00")) < 0)
                return nullptr;
            t.tippen(w, QStringLiteral("txtDaten(14)"), QStringLiteral("4,5"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdHinzufuegen")); } });
    // A step added with the server answering, then removed: its log-book row with the detailed
    // box, no message; a refusal by the rules the same way.
    z.append({ "frmAussendienst", "Staffel löschen",
        { .log = { QStringLiteral("StaffelEntfernen aus: frmAussendienst|Fehler beim löschen der Staffel.") },
            .box = true,
            .integritaet = Integritaet::AlsFehler },
        "Aussendienststaffel", "DELETE",
        [stufe](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = t.menue(m, QStringLiteral("keyAdressenAussendienst"));
            if (!w)
                return nullptr;
            stufe(t, w, QStringLiteral("8888"));
            t.klicken(w, QStringLiteral("cmdHinzufuegen"));
            if (t.zeile(w, QStringLiteral("lvUebersicht"), QStringLiteral("8.888,00")) < 0)
                return nullptr;
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdLoeschen")); } });

    // The client companies, their sites and own delivery addresses, the personnel.
    stammfenster(
        z, "frmFirmenstamm", "keyAdressenMandant", "Mandantenstamm", "Fehler beim Speichern der Mandantenstamm", "txtDaten(8)");
    // A new client company is set up with it in the same unit of work (its base rows copied from
    // the first one): a set-up that fails is the save's failure, and neither the row nor its
    // number stays.
    z.append({ "frmFirmenstamm", "Speichern, neuer Satz: Einrichtung des Mandanten",
        gespeichert("frmFirmenstamm", "Fehler beim Speichern der Mandantenstamm", true), "Anreden", "INSERT",
        neu("keyAdressenMandant", pflicht), [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    stammfenster(z, "frmStandorte", "keyAdressenStandorte", "Standorte", "Fehler beim Speichern der Standorte", "txtDaten(8)");
    stammfenster(z, "frmLieferadressen", "keyAdressenLieferadressen", "Lieferadressen",
        "Fehler beim Speichern der Lieferadressen Firmenstamm", "txtDaten(8)");
    const Fuellen person = [](FailureTable& t, QWidget* w) {
        t.tippen(w, QStringLiteral("txtDaten(11)"), QStringLiteral("tabelle"));
        t.tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("Geheim-4711"));
        pflichtfelderFuellen(t, w);
    };
    stammfenster(z, "frmPersonalstamm", "keyAdressenPersonal", "Personalstamm", "Fehler beim Speichern des Personalstamms",
        "txtDaten(7)", false, person);
    // A new person's menu settings are made in the save's unit of work: a person the menus
    // cannot be made for is not saved, and the failure is the save's.
    z.append({ "frmPersonalstamm", "Speichern, neuer Satz: Menüeinstellungen",
        gespeichert("frmPersonalstamm", "Fehler beim Speichern des Personalstamms", true), "MenuePersonal", "INSERT",
        neu("keyAdressenPersonal", person), [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    return z;
}

} // namespace tarvik::test
