// The failure table's rows of this area: one per window and writing action, read from the
// window's description.
#include "services/modLogbuch.h"
#include "shell/mainwindow/frmMDI.h"
#include "test_failure_table.h"

#include <QToolButton>
#include <memory>

namespace tarvik::test {

namespace {

using services::frame::Integritaet;

// The tool bar's create/edit toggle clicked until it stands as wanted, then the menu entry's
// window opened in that mode.
QWidget* oeffnen(FailureTable& t, shell::frmMDI& m, const char* key, bool anlegen)
{
    for (int i = 0; i < 2 && m.bolAnlageModus() != anlegen; ++i)
        if (QToolButton* b = m.btnBearbeiten())
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    if (m.bolAnlageModus() != anlegen) {
        t.m_fuellfehler.append(QStringLiteral("the tool bar stays in the other mode"));
        return nullptr;
    }
    return t.menue(m, QString::fromLatin1(key));
}

// The first row of a choice box chosen when nothing is chosen yet.
bool ersteWahl(FailureTable& t, QWidget* w, const char* combo)
{
    auto* c = t.steuer<ui::LookupCombo>(w, QString::fromLatin1(combo));
    if (!c)
        return false;
    if (!c->value().isEmpty() && c->value() != QLatin1String("0"))
        return true;
    if (c->rowCount() == 0) {
        t.m_fuellfehler.append(QString::fromLatin1(combo) + QStringLiteral(" offers nothing"));
        return false;
    }
    c->setFocus();
    c->setListIndex(0);
    Q_EMIT c->clicked();
    QApplication::processEvents();
    return true;
}

// The tab brought to the front and a function-box entry run there.
void aufKarte(FailureTable& t, QWidget* w, const char* karte, const char* eintrag)
{
    if (t.karte(w, QString::fromUtf8(karte)))
        t.funktion(w, QString::fromUtf8(eintrag));
}

// A deletion from the function box, its question answered "Ja".
void loeschen(FailureTable& t, QWidget* w)
{
    t.ja(true);
    t.funktion(w, QStringLiteral("Löschen"));
    t.ja(false); // closing the window afterwards saves nothing
}

// The deletion service's reading: its question, 28 for a refusal by the rules, else its own
// log-book row with the detailed box and message 5.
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

// The article master's log-book row of a tab's save: "<routine> im Formular: frmArtikelstamm",
// the entry directly followed by the article number.
QString artikelLog(const char* routine, const char* eintrag, const char* artikel)
{
    return QString::fromUtf8(routine) + QStringLiteral(" im Formular: frmArtikelstamm|") + QString::fromUtf8(eintrag)
        + QString::fromUtf8(artikel);
}

// The article master in edit mode on its first article, the demo's acetone (every tab of it
// holds a row).
constexpr const char* kErsterArtikel = "10010";

QWidget* artikelBearbeiten(FailureTable& t, shell::frmMDI& m)
{
    QWidget* w = oeffnen(t, m, "keyArtikelstamm", false);
    if (!w)
        return nullptr;
    auto* nr = t.steuer<ui::TextBase>(w, QStringLiteral("txtArtikel(0)"));
    if (nr && nr->text() != QLatin1String(kErsterArtikel))
        t.m_fuellfehler.append(QStringLiteral("the window shows article ") + nr->text());
    return w;
}

// The article master in edit mode on that article, reached with "next" from the first.
QWidget* artikelZeigen(FailureTable& t, shell::frmMDI& m, const char* artikel)
{
    QWidget* w = oeffnen(t, m, "keyArtikelstamm", false);
    auto* nr = w ? t.steuer<ui::TextBase>(w, QStringLiteral("txtArtikel(0)")) : nullptr;
    if (!nr)
        return nullptr;
    for (int i = 0; i < 100 && nr->text() != QLatin1String(artikel); ++i)
        t.klicken(w, QStringLiteral("cmdNav(2)"));
    if (nr->text() != QLatin1String(artikel))
        t.m_fuellfehler.append(QStringLiteral("no article ") + QString::fromLatin1(artikel));
    return w;
}

// Every article of the demo has stock units, which keep its main and stock rows from being
// deleted; an article of its own without any, made once through the window as a person makes
// one (its main row and its stock row), and the window in edit mode on it.
constexpr const char* kOhneBestand = "90002";

QWidget* artikelOhneBestand(FailureTable& t, shell::frmMDI& m)
{
    const QVariant da = t.db().scalar(
        QStringLiteral("SELECT COUNT(*) FROM ArtikelstammLager WHERE ArtikelNr = ?"), { QString::fromLatin1(kOhneBestand) });
    if (da.toInt() == 0) {
        QWidget* w = oeffnen(t, m, "keyArtikelstamm", true);
        if (!w)
            return nullptr;
        t.tippen(w, QStringLiteral("txtArtikel(0)"), QString::fromLatin1(kOhneBestand));
        t.tippen(w, QStringLiteral("txtArtikel(1)"), QStringLiteral("Prüfartikel ohne Bestand"));
        t.tippen(w, QStringLiteral("txtArtikel(8)"), QStringLiteral("2,00"));
        for (const char* c : { "cmbMengeneinheit", "cmbUSTSchluessel", "cmbPreiseinheit", "cmbWahrung" })
            ersteWahl(t, w, c);
        // the stock flag ticked (a click on the box itself, not beside its caption)
        if (auto* lager = w->findChild<QAbstractButton*>(QStringLiteral("chkLagerJN")))
            lager->click();
        aufKarte(t, w, "Artikelstammdaten", "Speichern");
        if (t.karte(w, QStringLiteral("Lager"))) {
            ersteWahl(t, w, "cmbChargenschluessel");
            t.funktion(w, QStringLiteral("Speichern"));
        }
        t.dialogs.noted.clear();
    }
    return artikelZeigen(t, m, kOhneBestand);
}

// A position saved from the function box, its questions answered "Ja" and its change reason
// given; closing the window afterwards saves nothing.
void positionSpeichern(FailureTable& t, QWidget* w)
{
    t.ja(true);
    t.mitGrund(w, QStringLiteral("cmdAusfuehren"));
    t.ja(false);
}

// Both price lists of the demo are assigned to customers, which keeps them from being deleted;
// a list of its own, made once through the window, and the window in edit mode on it.
QWidget* preislisteOhneKunden(FailureTable& t, shell::frmMDI& m)
{
    const QString name = QStringLiteral("Prüfliste ohne Kunden");
    if (t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Preislistenkopf WHERE Preisliste = ?"), { name }).toInt() == 0) {
        QWidget* w = oeffnen(t, m, "keyPreislisten", true);
        if (!w)
            return nullptr;
        t.tippen(w, QStringLiteral("txtDaten(2)"), name);
        ersteWahl(t, w, "cmbWahrung");
        aufKarte(t, w, "Preislistenkopf", "Speichern");
        t.dialogs.noted.clear();
    }
    QWidget* w = oeffnen(t, m, "keyPreislisten", false);
    if (!w)
        return nullptr;
    t.klicken(w, QStringLiteral("cmdNav(3)"));
    auto* gezeigt = t.steuer<ui::TextBase>(w, QStringLiteral("txtDaten(2)"));
    if (gezeigt && gezeigt->text() != name)
        t.m_fuellfehler.append(QStringLiteral("the last price list is ") + gezeigt->text());
    return w;
}

// The window of that name a step opened in the window area, or null (noted).
QWidget* geoeffnet(FailureTable& t, shell::frmMDI& m, const char* name)
{
    for (QMdiSubWindow* sub : m.mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == QLatin1String(name))
            return sub->widget();
    t.m_fuellfehler.append(QString::fromLatin1(name) + QStringLiteral(" was not opened"));
    return nullptr;
}

// A partner's article window opened from the partner's window (its first partner, in edit
// mode) as a person opens it: a new one with the button, one of the partner's with a
// double-click on its row in the partner's article list.
QWidget* partnerartikel(FailureTable& t, shell::frmMDI& m, const char* key, const char* karte, const char* knopf,
    const char* fenster, const char* nummer)
{
    QWidget* partner = oeffnen(t, m, key, false);
    if (!partner || !t.karte(partner, QString::fromUtf8(karte)))
        return nullptr;
    if (nummer) {
        const int r = t.zeile(partner, QStringLiteral("lvArtikel"), QString::fromUtf8(nummer));
        auto* lv = t.steuer<ui::ListView>(partner, QStringLiteral("lvArtikel"));
        if (r < 0 || !lv)
            return nullptr;
        FailureTable::zeileKlicken(*lv, r, true);
    } else if (!t.klicken(partner, QString::fromLatin1(knopf))) {
        return nullptr;
    }
    return geoeffnet(t, m, fenster);
}

// The article master in create mode on a new article, its main row saved first as a person
// saves it before the other tabs (a tab's row belongs to the main row saved in the window), and
// every flag ticked whose tab a save needs (purchase ticks stock and batch management; sales;
// dangerous goods). Each run takes a number of its own (`nummer`): the rows a failed tab leaves
// are the main rows alone.
QWidget* artikelAnlegen(FailureTable& t, shell::frmMDI& m, QString& nummer)
{
    QWidget* w = oeffnen(t, m, "keyArtikelstamm", true);
    if (!w)
        return nullptr;
    const int vorhanden
        = t.db()
              .scalar(QStringLiteral("SELECT COUNT(*) FROM Artikelstamm WHERE ArtikelNr LIKE ?"), { QStringLiteral("903%") })
              .toInt();
    nummer = QString::number(90300 + vorhanden);
    t.tippen(w, QStringLiteral("txtArtikel(0)"), nummer);
    t.tippen(w, QStringLiteral("txtArtikel(1)"), QStringLiteral("Prüfartikel mit allen Karten"));
    t.tippen(w, QStringLiteral("txtArtikel(8)"), QStringLiteral("3,00"));
    for (const char* c : { "cmbMengeneinheit", "cmbUSTSchluessel", "cmbPreiseinheit", "cmbWahrung" })
        ersteWahl(t, w, c);
    for (const char* box : { "chkEinkaufJN", "chkVerkaufJN", "chkGefahrgutJN" })
        if (auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(box)))
            b->click();
    aufKarte(t, w, "Artikelstammdaten", "Speichern");
    if (t.dialogs.noted != QStringList { services::modLogbuch::Meldung(t.session, t.db(), 0) })
        t.m_fuellfehler.append(QStringLiteral("the main row was not saved: ") + t.dialogs.noted.join(u'/'));
    return w;
}

} // namespace

QList<Fehlerzeile> zeilenArtikel()
{
    QList<Fehlerzeile> z;

    // --- the article master --------------------------------------------------------------------
    // A save of the main row: the routine's log-book row with the article number and the
    // detailed box, no message after it; 3 or 4 only when the row could not be written. A
    // number the client company has already is such an error.
    const auto hauptzeile = [](qint32 ohneLog, const char* artikel) {
        return Lesart { .log
            = { artikelLog("ArtikelDatenAnlegenBearbeiten", "Fehler beim Speichern der Artikeldaten:", artikel) },
            .box = true,
            .ohneLog = ohneLog };
    };
    z.append({ "frmArtikelstamm", "Speichern, neuer Satz", hauptzeile(3, "90001"), "Artikelstamm", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyArtikelstamm", true);
            if (!w)
                return nullptr;
            t.tippen(w, QStringLiteral("txtArtikel(0)"), QStringLiteral("90001"));
            t.tippen(w, QStringLiteral("txtArtikel(1)"), QStringLiteral("Prüfartikel"));
            t.tippen(w, QStringLiteral("txtArtikel(8)"), QStringLiteral("1,50"));
            for (const char* c : { "cmbMengeneinheit", "cmbUSTSchluessel", "cmbPreiseinheit", "cmbWahrung" })
                ersteWahl(t, w, c);
            return w;
        },
        [](FailureTable& t, QWidget* w) { aufKarte(t, w, "Artikelstammdaten", "Speichern"); } });
    z.append({ "frmArtikelstamm", "Speichern, geänderter Satz", hauptzeile(4, kErsterArtikel), "Artikelstamm", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = artikelBearbeiten(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtArtikel(3)"), QStringLiteral("ACETON-PRUEF"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ "frmArtikelstamm", "Löschen, Hauptsatz", loeschdienst(), "Artikelstamm", "DELETE", artikelOhneBestand,
        [](FailureTable& t, QWidget* w) {
            t.karte(w, QStringLiteral("Artikelstammdaten"));
            loeschen(t, w);
        } });

    // The satellites' saves: the table's log-book row with the article number and the detailed
    // box, no message after it; 3 (a new row) or 4 (a change) only when the row could not be
    // written. A language the article has already is refused so too.
    const auto satellit = [](const char* routine, const char* eintrag, qint32 ohneLog) {
        return Lesart { .log = { artikelLog(routine, eintrag, kErsterArtikel) }, .box = true, .ohneLog = ohneLog };
    };
    z.append({ "frmArtikelstamm", "Sprache: Speichern (immer ein neuer Satz)",
        satellit("ArtikelSprache", "Fehler beim Speichern des ArtikelSprache:", 3), "ArtikelstammFremdSprache", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = artikelBearbeiten(t, m);
            if (w && t.karte(w, QStringLiteral("Sprache"))) {
                auto* c = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbSprache"));
                if (c && c->rowCount() > 0) {
                    // a language the article has no text in yet
                    c->setFocus();
                    c->setListIndex(c->rowCount() - 1);
                    Q_EMIT c->clicked();
                }
                t.tippen(w, QStringLiteral("txtArtikelSpracheKurz"), QStringLiteral("Acetone"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Speichern")); } });
    struct Satellit {
        const char* karte;
        const char* tabelle;
        const char* routine;
        const char* eintrag;
        const char* speichern; // the actions' names in the table
        const char* loeschen;
    };
    static const Satellit satelliten[] = {
        { "Einkauf", "ArtikelstammEinkauf", "ArtikelEinkauf",
            "Fehler beim Speichern des ArtikelEinkauf:", "Einkauf: Speichern, geänderter Satz", "Einkauf: Löschen" },
        { "Verkauf", "ArtikelstammVerkauf", "ArtikelVerkauf",
            "Fehler beim Speichern des ArtikelVerkauf:", "Verkauf: Speichern, geänderter Satz", "Verkauf: Löschen" },
        { "Lager", "ArtikelstammLager", "ArtikelLager",
            "Fehler beim Speichern des ArtikelLager:", "Lager: Speichern, geänderter Satz", "Lager: Löschen" },
        { "Packmittel", "ArtikelstammPackmittel", "ArtikelstammPackmittel",
            "Fehler beim Speichern der ArtikelPackmittel:", "Packmittel: Speichern, geänderter Satz", "Packmittel: Löschen" },
        { "Sicherheit", "ArtikelstammSicherheit", "ArtikelSicherheit",
            "Fehler beim Speichern der ArtikelSicherheit:", "Sicherheit: Speichern, geänderter Satz", "Sicherheit: Löschen" },
    };
    for (const Satellit& s : satelliten) {
        const char* karte = s.karte;
        z.append({ "frmArtikelstamm", s.speichern, satellit(s.routine, s.eintrag, 4), s.tabelle, "UPDATE",
            [karte](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = artikelBearbeiten(t, m);
                // the demo's sales rows name no cost centre or cost unit: chosen as the save needs them
                if (w && QString::fromUtf8(karte) == u"Verkauf" && t.karte(w, QStringLiteral("Verkauf")))
                    for (const char* c : { "cmbKostentraeger", "cmbKostenstelle", "cmbErloeskonto" })
                        ersteWahl(t, w, c);
                return w;
            },
            [karte](FailureTable& t, QWidget* w) { aufKarte(t, w, karte, "Speichern"); } });
    }

    // In create mode each tab's save adds the tab's row for the typed number: the same log-book
    // rows, and 3 when the row could not be written.
    struct Neu {
        const char* karte;
        const char* tabelle;
        const char* routine;
        const char* eintrag;
        const char* aktion;
        const char* waehlen[3]; // what the tab's save needs chosen
    };
    static const Neu neue[] = {
        { "Sprache", "ArtikelstammFremdSprache", "ArtikelSprache",
            "Fehler beim Speichern des ArtikelSprache:", "Sprache: Speichern, neuer Satz (Anlegen)", { "cmbSprache" } },
        { "Einkauf", "ArtikelstammEinkauf", "ArtikelEinkauf",
            "Fehler beim Speichern des ArtikelEinkauf:", "Einkauf: Speichern, neuer Satz", { "cmbEinkaufskonto" } },
        { "Verkauf", "ArtikelstammVerkauf", "ArtikelVerkauf", "Fehler beim Speichern des ArtikelVerkauf:",
            "Verkauf: Speichern, neuer Satz", { "cmbKostentraeger", "cmbKostenstelle", "cmbErloeskonto" } },
        { "Lager", "ArtikelstammLager", "ArtikelLager", "Fehler beim Speichern des ArtikelLager:", "Lager: Speichern, neuer Satz",
            { "cmbChargenschluessel" } },
        { "Packmittel", "ArtikelstammPackmittel", "ArtikelstammPackmittel",
            "Fehler beim Speichern der ArtikelPackmittel:", "Packmittel: Speichern, neuer Satz", {} },
        { "Sicherheit", "ArtikelstammSicherheit", "ArtikelSicherheit",
            "Fehler beim Speichern der ArtikelSicherheit:", "Sicherheit: Speichern, neuer Satz", { "cmbGGVSID" } },
    };
    for (const Neu& n : neue) {
        const Neu* p = &n;
        const auto nummer = std::make_shared<QString>();
        Fehlerzeile zeile { "frmArtikelstamm", n.aktion, { .box = true, .ohneLog = 3 }, n.tabelle, "INSERT",
            [p, nummer](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = artikelAnlegen(t, m, *nummer);
                if (w && t.karte(w, QString::fromUtf8(p->karte))) {
                    for (const char* c : p->waehlen)
                        if (c)
                            ersteWahl(t, w, c);
                    if (QString::fromUtf8(p->karte) == u"Sprache")
                        t.tippen(w, QStringLiteral("txtArtikelSpracheKurz"), QStringLiteral("Test article"));
                }
                return w;
            },
            [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Speichern")); } };
        // the log-book row names the number the run typed
        zeile.eigen = [zeile, nummer, p](Stoerung s) -> std::optional<Gesehen> {
            Fehlerzeile mitNummer = zeile;
            mitNummer.lesart.log = { artikelLog(p->routine, p->eintrag, nummer->toUtf8().constData()) };
            return erwartet(mitNummer, s);
        };
        z.append(zeile);
    }
    // A change that finds no row of the tab adds it: the demo's surfactant has no packing row.
    z.append({ "frmArtikelstamm", "Packmittel: Speichern, fehlender Satz",
        { .log = { artikelLog("ArtikelstammPackmittel", "Fehler beim Speichern der ArtikelPackmittel:", "20020") },
            .box = true,
            .ohneLog = 3 },
        "ArtikelstammPackmittel", "INSERT", [](FailureTable& t, shell::frmMDI& m) { return artikelZeigen(t, m, "20020"); },
        [](FailureTable& t, QWidget* w) { aufKarte(t, w, "Packmittel", "Speichern"); } });

    // Deleting the row of the tab in front goes through the deletion service.
    z.append({ "frmArtikelstamm", "Sprache: Löschen", loeschdienst(), "ArtikelstammFremdSprache", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = artikelBearbeiten(t, m);
            if (w && t.karte(w, QStringLiteral("Sprache")))
                t.zeile(w, QStringLiteral("lvView"), QStringLiteral("Acetone technical grade, 10 l jerrycan"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { loeschen(t, w); } });
    for (const Satellit& s : satelliten) {
        const char* karte = s.karte;
        // the stock row of an article with stock units stays: the article without any
        const bool lager = QString::fromUtf8(s.karte) == u"Lager";
        z.append({ "frmArtikelstamm", s.loeschen, loeschdienst(), s.tabelle, "DELETE",
            lager ? artikelOhneBestand : artikelBearbeiten, [karte](FailureTable& t, QWidget* w) {
                if (t.karte(w, QString::fromUtf8(karte)))
                    loeschen(t, w);
            } });
    }

    // --- containers -----------------------------------------------------------------------------
    // A container's save: its log-book row with the detailed box, then 3 (new) or 4 (change)
    // whether or not the row could be written; the save tests for no refusal by the rules.
    const auto gebinde = [](qint32 nummer) {
        return Lesart { .log = { QStringLiteral("DatenAnlegenBearbeiten aus: frmGebinde|Fehler beim Speichern der Gebinde") },
            .box = true,
            .nachLog = nummer,
            .ohneLog = nummer };
    };
    z.append({ "frmGebinde", "Speichern, neuer Satz", gebinde(3), "Gebinde", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyGebinde", true);
            if (w) {
                t.tippen(w, QStringLiteral("txtDaten(1)"), QStringLiteral("Prüfgebinde"));
                t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("Gebinde der Prüfung"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { aufKarte(t, w, "Gebinde", "Speichern"); } });
    z.append({ "frmGebinde", "Speichern, geänderter Satz", gebinde(4), "Gebinde", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyGebinde", false);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("Gebinde der Prüfung"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    // A foreign name: its own log-book row with the box, then 4 in a window opened to edit.
    z.append({ "frmGebinde", "Fremdsprache: Speichern",
        { .log = { QStringLiteral("DatenAnlegenSprache aus: frmGebinde|Fehler beim Speichern der GebindeFremdsprache") },
            .box = true,
            .nachLog = 4,
            .ohneLog = 4 },
        "GebindeFremdsprache", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyGebinde", false);
            if (w && t.karte(w, QStringLiteral("Fremdsprache"))) {
                auto* c = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbSprache"));
                if (c && c->rowCount() > 0) {
                    c->setFocus();
                    c->setListIndex(c->rowCount() - 1);
                    Q_EMIT c->clicked();
                }
                t.tippen(w, QStringLiteral("txtGebindeSprache(0)"), QStringLiteral("Test container"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Speichern")); } });
    // In a window opened to create, the container saved first (a foreign name belongs to a saved
    // container): then 3.
    z.append({ "frmGebinde", "Fremdsprache: Speichern (Anlegen)",
        { .log = { QStringLiteral("DatenAnlegenSprache aus: frmGebinde|Fehler beim Speichern der GebindeFremdsprache") },
            .box = true,
            .nachLog = 3,
            .ohneLog = 3 },
        "GebindeFremdsprache", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyGebinde", true);
            if (!w)
                return nullptr;
            t.tippen(w, QStringLiteral("txtDaten(1)"), QStringLiteral("Prüfgebinde"));
            t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("Gebinde der Prüfung"));
            aufKarte(t, w, "Gebinde", "Speichern");
            if (t.karte(w, QStringLiteral("Fremdsprache"))) {
                ersteWahl(t, w, "cmbSprache");
                t.tippen(w, QStringLiteral("txtGebindeSprache(0)"), QStringLiteral("Test container"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Speichern")); } });
    z.append({ "frmGebinde", "Löschen", loeschdienst(), "Gebinde", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* { return oeffnen(t, m, "keyGebinde", false); },
        [](FailureTable& t, QWidget* w) { loeschen(t, w); } });

    // --- work plans, batch keys, dangerous-goods classes ----------------------------------------
    // A save: "DatenAnlegenBearbeiten aus: <window>" and the entry, the box as the window's
    // description says, then 3 (new) or 4 (change) whether or not the row could be written.
    struct Stamm {
        const char* fenster;
        const char* key;
        const char* tabelle;
        const char* eintrag;
        bool box;
        const char* neu; // the actions' names
        const char* geaendert;
        const char* geloescht;
        void (*fuellen)(FailureTable&, QWidget*); // what a new row needs
        void (*ergaenzen)(FailureTable&, QWidget*) = nullptr; // what the shown row lacks for a save
    };
    static const Stamm staemme[] = {
        { "frmArbeitsplaene", "keyArbeitsplaene", "Arbeitsplaene", "Fehler beim Speichern des Arbeitsplans", false,
            "Speichern, neuer Satz", "Speichern, geänderter Satz", "Löschen",
            [](FailureTable& t, QWidget* w) {
                t.tippen(w, QStringLiteral("txtDaten(1)"), QStringLiteral("Prüfplan"));
                ersteWahl(t, w, "cmbKostenstelle");
                t.tippen(w, QStringLiteral("txtDaten(8)"), QStringLiteral("0"));
            },
            // the demo's work plans name no cost centre
            [](FailureTable& t, QWidget* w) { ersteWahl(t, w, "cmbKostenstelle"); } },
        { "frmChargenschluessel", "keyChargenschluessel", "Chargenschluessel", "Fehler beim Speichern der Charge", true,
            "Speichern, neuer Satz", "Speichern, geänderter Satz", "Löschen",
            [](FailureTable& t, QWidget* w) {
                t.tippen(w, QStringLiteral("txtDaten(1)"), QStringLiteral("Prüfcharge"));
                t.tippen(w, QStringLiteral("txtDaten(4)"), QStringLiteral("1"));
                t.tippen(w, QStringLiteral("txtDaten(5)"), QStringLiteral("9999"));
            } },
        { "frmGGVSKlassifizierung", "keyGGVS", "GGVS", "Fehler beim Speichern der GGVSKlassifizierung", false,
            "Speichern, neuer Satz", "Speichern, geänderter Satz", "Löschen",
            [](FailureTable& t, QWidget* w) {
                t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("Stoff der Prüfung"));
                t.tippen(w, QStringLiteral("txtDaten(4)"), QStringLiteral("1090"));
            } },
    };
    for (const Stamm& s : staemme) {
        const QString log = QStringLiteral("DatenAnlegenBearbeiten aus: ") + QString::fromLatin1(s.fenster) + u'|'
            + QString::fromUtf8(s.eintrag);
        const char* key = s.key;
        const auto fuellen = s.fuellen;
        const auto ergaenzen = s.ergaenzen;
        z.append({ s.fenster, s.neu, { .log = { log }, .box = s.box, .nachLog = 3, .ohneLog = 3 }, s.tabelle, "INSERT",
            [key, fuellen](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = oeffnen(t, m, key, true);
                if (w)
                    fuellen(t, w);
                return w;
            },
            [](FailureTable& t, QWidget* w) { t.funktion(w, QStringLiteral("Speichern")); } });
        z.append({ s.fenster, s.geaendert, { .log = { log }, .box = s.box, .nachLog = 4, .ohneLog = 4 }, s.tabelle, "UPDATE",
            [key, ergaenzen](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = oeffnen(t, m, key, false);
                if (w)
                    t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("geändert in der Prüfung"));
                if (w && ergaenzen)
                    ergaenzen(t, w);
                return w;
            },
            [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
        z.append({ s.fenster, s.geloescht, loeschdienst(), s.tabelle, "DELETE",
            [key](FailureTable& t, shell::frmMDI& m) -> QWidget* { return oeffnen(t, m, key, false); },
            [](FailureTable& t, QWidget* w) { loeschen(t, w); } });
    }

    // --- price lists ----------------------------------------------------------------------------
    // A head's save: its log-book row with the detailed box, then 3 (new) or 4 (change) whether
    // or not the row could be written; no test for a refusal by the rules.
    const auto kopf = [](qint32 nummer) {
        return Lesart { .log
            = { QStringLiteral("DatenAnlegenBearbeiten aus: frmPreislisten|Fehler beim Speichern des Preislistenkopf") },
            .box = true,
            .nachLog = nummer,
            .ohneLog = nummer };
    };
    z.append({ "frmPreislisten", "Preislistenkopf: Speichern, neuer Satz", kopf(3), "Preislistenkopf", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyPreislisten", true);
            if (w) {
                t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("Prüfliste"));
                ersteWahl(t, w, "cmbWahrung");
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { aufKarte(t, w, "Preislistenkopf", "Speichern"); } });
    z.append({ "frmPreislisten", "Preislistenkopf: Speichern, geänderter Satz", kopf(4), "Preislistenkopf", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyPreislisten", false);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(3)"), QStringLiteral("geändert in der Prüfung"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ "frmPreislisten", "Preislistenkopf: Löschen", loeschdienst(), "Preislistenkopf", "DELETE", preislisteOhneKunden,
        [](FailureTable& t, QWidget* w) {
            t.karte(w, QStringLiteral("Preislistenkopf"));
            loeschen(t, w);
        } });
    // A position's save: its own log-book row without the detailed box, then 3 (a new position)
    // or 4 (a change) whether or not the row could be written. The first list's first position
    // (10010, 1 to 49) chosen in the list; new quantities make a new position.
    const auto position = [](qint32 nummer) {
        return Lesart { .log = { QStringLiteral(
                            "DatenAnlegenBearbeitenPosition aus: frmPreislisten|Fehler beim Speichern der Preislistenposition") },
            .nachLog = nummer,
            .ohneLog = nummer };
    };
    const auto positionWaehlen = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        QWidget* w = oeffnen(t, m, "keyPreislisten", false);
        if (w && t.karte(w, QStringLiteral("Preislistenpositionen")))
            t.zeile(w, QStringLiteral("lvPreislistenPositionen"), QStringLiteral("10010"), 0);
        return w;
    };
    z.append(
        { "frmPreislisten", "Preislistenpositionen: Speichern, geänderte Position", position(4), "Preislistenposition", "UPDATE",
            [positionWaehlen](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = positionWaehlen(t, m);
                if (w)
                    t.tippen(w, QStringLiteral("txtDaten(6)"), QStringLiteral("23,50"));
                return w;
            },
            [](FailureTable& t, QWidget* w) { positionSpeichern(t, w); } });
    z.append({ "frmPreislisten", "Preislistenpositionen: Speichern, neue Position", position(3), "Preislistenposition", "INSERT",
        [positionWaehlen](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = positionWaehlen(t, m);
            if (w) {
                t.tippen(w, QStringLiteral("txtDaten(4)"), QStringLiteral("1000"));
                t.tippen(w, QStringLiteral("txtDaten(5)"), QStringLiteral("5000"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { positionSpeichern(t, w); } });
    // In a window opened to create, a position of the head saved just before is always new.
    z.append({ "frmPreislisten", "Preislistenpositionen: Speichern (Anlegen)", position(3), "Preislistenposition", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyPreislisten", true);
            if (!w)
                return nullptr;
            t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("Prüfliste mit Positionen"));
            ersteWahl(t, w, "cmbWahrung");
            aufKarte(t, w, "Preislistenkopf", "Speichern");
            if (t.karte(w, QStringLiteral("Preislistenpositionen"))) {
                ersteWahl(t, w, "cmbVerkaufsArtikel");
                t.tippen(w, QStringLiteral("txtDaten(4)"), QStringLiteral("1"));
                t.tippen(w, QStringLiteral("txtDaten(5)"), QStringLiteral("99"));
                t.tippen(w, QStringLiteral("txtDaten(6)"), QStringLiteral("5,00"));
                t.tippen(w, QStringLiteral("txtDaten(7)"), QStringLiteral("0"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { positionSpeichern(t, w); } });
    // Its removal is told as the deletion service tells one.
    z.append({ "frmPreislisten", "Preislistenpositionen: Löschen", loeschdienst(), "Preislistenposition", "DELETE",
        positionWaehlen, [](FailureTable& t, QWidget* w) { loeschen(t, w); } });

    // --- bill of materials ----------------------------------------------------------------------
    // The head's save: its log-book row with the detailed box, then 3 (new) or 4 (change) whether
    // or not the row could be written; no test for a refusal by the rules.
    const auto stkKopf = [](qint32 nummer) {
        return Lesart { .log
            = { QStringLiteral("DatenAnlegenBearbeiten aus: frmStueckliste|Fehler beim Speichern der Stückliste") },
            .box = true,
            .nachLog = nummer,
            .ohneLog = nummer };
    };
    z.append({ "frmStueckliste", "Speichern, neuer Satz", stkKopf(3), "Stuecklistenkopf", "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyArtikelstammStkList", true);
            if (w) {
                t.waehlen(w, QStringLiteral("cmbStueckliste"), QStringLiteral("30010"));
                t.tippen(w, QStringLiteral("txtDaten(1)"), QStringLiteral("Prüfstückliste"));
                ersteWahl(t, w, "cmbMengeneinheit");
                t.tippen(w, QStringLiteral("txtDaten(3)"), QStringLiteral("1"));
                t.tippen(w, QStringLiteral("txtDaten(4)"), QStringLiteral("1"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.mitGrund(w, QStringLiteral("cmdAusfuehren")); } });
    z.append({ "frmStueckliste", "Speichern, geänderter Satz", stkKopf(4), "Stuecklistenkopf", "UPDATE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyArtikelstammStkList", false);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("geändert in der Prüfung"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ "frmStueckliste", "Löschen", loeschdienst(), "Stuecklistenkopf", "DELETE",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* { return oeffnen(t, m, "keyArtikelstammStkList", false); },
        [](FailureTable& t, QWidget* w) { loeschen(t, w); } });
    // A line's save ("Hinzufügen / Bearbeiten"): the routine's log-book row with the detailed
    // box, then 3 (a new line) or 4 (a change), a refusal by the rules as any failure. A line is
    // deleted by the deletion service. The demo bill's first position and first work step.
    struct Linie {
        const char* karte;
        const char* liste;
        const char* nummer; // the line-number box
        const char* wert; // a box whose change is saved
        const char* neuerWert;
        const char* speichern; // the buttons
        const char* loeschen;
        const char* tabelle;
        const char* routine;
        const char* geaendert; // the actions' names
        const char* neu;
        const char* geloescht;
    };
    static const Linie linien[] = {
        { "Mengengerüst", "lvMengen", "txtPos", "txtMenge", "7,5", "cmdAdd", "cmdDelete", "StuecklistenPosition",
            "PositionSpeichern", "Position: Speichern, geänderte Zeile", "Position: Speichern, neue Zeile", "Position: Löschen" },
        { "Arbeitsplan", "lvArbeit", "txtAPos", "txtDauer", "50", "cmdArbeitAdd", "cmdArbeitDel", "StuecklistenArbeitsplan",
            "ArbeitsschrittSpeichern", "Arbeitsschritt: Speichern, geänderte Zeile", "Arbeitsschritt: Speichern, neue Zeile",
            "Arbeitsschritt: Löschen" },
    };
    for (const Linie& l : linien) {
        const Linie* p = &l;
        const auto gewaehlt = [p](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = oeffnen(t, m, "keyArtikelstammStkList", false);
            if (w && t.karte(w, QString::fromUtf8(p->karte)))
                t.zeile(w, QString::fromLatin1(p->liste), QStringLiteral("1"), 0);
            return w;
        };
        const QString log
            = QString::fromLatin1(l.routine) + QStringLiteral(" aus: frmStueckliste|Fehler beim Speichern der Stückliste");
        const auto zeile
            = [log](qint32 nummer) { return Lesart { .log = { log }, .box = true, .nachLog = nummer, .ohneLog = nummer }; };
        z.append({ "frmStueckliste", l.geaendert, zeile(4), l.tabelle, "UPDATE",
            [p, gewaehlt](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = gewaehlt(t, m);
                if (w)
                    t.tippen(w, QString::fromLatin1(p->wert), QString::fromUtf8(p->neuerWert));
                return w;
            },
            [p](FailureTable& t, QWidget* w) { t.klicken(w, QString::fromLatin1(p->speichern)); } });
        z.append({ "frmStueckliste", l.neu, zeile(3), l.tabelle, "INSERT",
            [p, gewaehlt](FailureTable& t, shell::frmMDI& m) -> QWidget* {
                QWidget* w = gewaehlt(t, m);
                if (w)
                    t.tippen(w, QString::fromLatin1(p->nummer), QStringLiteral("9"));
                return w;
            },
            [p](FailureTable& t, QWidget* w) { t.klicken(w, QString::fromLatin1(p->speichern)); } });
        z.append(
            { "frmStueckliste", l.geloescht, loeschdienst(), l.tabelle, "DELETE", gewaehlt, [p](FailureTable& t, QWidget* w) {
                 t.ja(true);
                 t.klicken(w, QString::fromLatin1(p->loeschen));
                 t.ja(false);
             } });
    }

    // --- customer articles ----------------------------------------------------------------------
    // A save: "DatenAnlegenBearbeiten aus: frmKundenartikelstamm" with its entry, no detailed box,
    // then 3 (new) or 4 (change) whether or not the row could be written; no test for a refusal
    // by the rules.
    const auto kundenartikel = [](qint32 nummer) {
        return Lesart { .log = { QStringLiteral(
                            "DatenAnlegenBearbeiten aus: frmKundenartikelstamm|Fehler beim Speichern des Kundenartikelstamms") },
            .nachLog = nummer,
            .ohneLog = nummer };
    };
    const auto kundenartikelNeu = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        QWidget* w = partnerartikel(t, m, "keyAdressenKunden", "Artikel", "cmbKundenartikel", "frmKundenartikelstamm", nullptr);
        if (w) {
            ersteWahl(t, w, "cmbVerkaufsArtikel");
            t.tippen(w, QStringLiteral("txtDaten(3)"), QStringLiteral("PR-1"));
            t.tippen(w, QStringLiteral("txtDaten(4)"), QStringLiteral("Prüfartikel des Kunden"));
        }
        return w;
    };
    const auto kundenartikelGezeigt = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        return partnerartikel(t, m, "keyAdressenKunden", "Artikel", nullptr, "frmKundenartikelstamm", "NL-AC-10");
    };
    z.append({ "frmKundenartikelstamm", "Speichern, neuer Satz", kundenartikel(3), "ArtikelstammKunde", "INSERT",
        kundenartikelNeu, [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ "frmKundenartikelstamm", "Speichern, geänderter Satz", kundenartikel(4), "ArtikelstammKunde", "UPDATE",
        [kundenartikelGezeigt](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = kundenartikelGezeigt(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(5)"), QStringLiteral("geändert in der Prüfung"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ "frmKundenartikelstamm", "Löschen", loeschdienst(), "ArtikelstammKunde", "DELETE", kundenartikelGezeigt,
        [](FailureTable& t, QWidget* w) { loeschen(t, w); } });

    // --- supplier articles ----------------------------------------------------------------------
    // A save: "DatenAnlegenBearbeiten aus: frmLieferantenartikelstamm" with its entry, no detailed
    // box, then 3 (new) or 4 (change) whether or not the row could be written.
    const auto lieferantenartikel = [](qint32 nummer) {
        return Lesart { .log = { QStringLiteral("DatenAnlegenBearbeiten aus: frmLieferantenartikelstamm|Fehler beim Speichern "
                                                "des LieferantenArtikelstamms") },
            .nachLog = nummer,
            .ohneLog = nummer };
    };
    const auto lieferantenartikelGezeigt = [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        return partnerartikel(
            t, m, "keyAdressenLieferantenStamm", "Lieferantenartikel", nullptr, "frmLieferantenartikelstamm", "ACE-10");
    };
    z.append({ "frmLieferantenartikelstamm", "Artikel: Speichern, neuer Satz", lieferantenartikel(3), "ArtikelstammLieferant",
        "INSERT",
        [](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = partnerartikel(t, m, "keyAdressenLieferantenStamm", "Lieferantenartikel", "cmbLieferantartikel",
                "frmLieferantenartikelstamm", nullptr);
            if (w) {
                ersteWahl(t, w, "cmbEinkaufsArtikel");
                t.tippen(w, QStringLiteral("txtDaten(2)"), QStringLiteral("PR-1"));
                t.tippen(w, QStringLiteral("txtDaten(3)"), QStringLiteral("Prüfartikel des Lieferanten"));
                t.tippen(w, QStringLiteral("txtDaten(5)"), QStringLiteral("1"));
                t.tippen(w, QStringLiteral("txtDaten(6)"), QStringLiteral("100"));
                t.tippen(w, QStringLiteral("txtDaten(7)"), QStringLiteral("9,90"));
                ersteWahl(t, w, "cmbPreiseinheit");
                ersteWahl(t, w, "cmbWahrung");
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ "frmLieferantenartikelstamm", "Artikel: Speichern, geänderter Satz", lieferantenartikel(4),
        "ArtikelstammLieferant", "UPDATE",
        [lieferantenartikelGezeigt](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = lieferantenartikelGezeigt(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(4)"), QStringLiteral("geändert in der Prüfung"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { t.stammSpeichern(w); } });
    z.append({ "frmLieferantenartikelstamm", "Artikel: Löschen", loeschdienst(), "ArtikelstammLieferant", "DELETE",
        lieferantenartikelGezeigt, [](FailureTable& t, QWidget* w) { loeschen(t, w); } });
    // A scale row: "DatenAnlegenBearbeitenPreisStaffel aus: frmLieferantenartikelstamm", no
    // detailed box, then 3 (a new row) or 4 (a change or a deletion) whether or not the row could
    // be written. The first range of the acetone (1 to 99) chosen in the list.
    const auto staffel = [](qint32 nummer) {
        return Lesart { .log = { QStringLiteral("DatenAnlegenBearbeitenPreisStaffel aus: frmLieferantenartikelstamm|Fehler beim "
                                                "Speichern des LieferantenArtikelstamms") },
            .nachLog = nummer,
            .ohneLog = nummer };
    };
    const auto staffelGewaehlt = [lieferantenartikelGezeigt](FailureTable& t, shell::frmMDI& m) -> QWidget* {
        QWidget* w = lieferantenartikelGezeigt(t, m);
        if (w && t.karte(w, QStringLiteral("Preis-Staffelung")))
            t.zeile(w, QStringLiteral("lvArtikel"), QStringLiteral("99"), 1);
        return w;
    };
    z.append({ "frmLieferantenartikelstamm", "Preis-Staffelung: Speichern, geänderte Zeile", staffel(4),
        "ArtikelstammLieferantStaffel", "UPDATE",
        [staffelGewaehlt](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = staffelGewaehlt(t, m);
            if (w)
                t.tippen(w, QStringLiteral("txtDaten(10)"), QStringLiteral("14,10"));
            return w;
        },
        [](FailureTable& t, QWidget* w) { positionSpeichern(t, w); } });
    z.append({ "frmLieferantenartikelstamm", "Preis-Staffelung: Speichern, neue Zeile", staffel(3),
        "ArtikelstammLieferantStaffel", "INSERT",
        [staffelGewaehlt](FailureTable& t, shell::frmMDI& m) -> QWidget* {
            QWidget* w = staffelGewaehlt(t, m);
            if (w) {
                t.tippen(w, QStringLiteral("txtDaten(8)"), QStringLiteral("5000"));
                t.tippen(w, QStringLiteral("txtDaten(9)"), QStringLiteral("9000"));
            }
            return w;
        },
        [](FailureTable& t, QWidget* w) { positionSpeichern(t, w); } });
    // A deletion refused, by the database's rules too, takes the same path (after the window's
    // question).
    Lesart staffelLoeschen = staffel(4);
    staffelLoeschen.vorher = { QStringLiteral("17") };
    z.append({ "frmLieferantenartikelstamm", "Preis-Staffelung: Löschen", staffelLoeschen, "ArtikelstammLieferantStaffel",
        "DELETE", staffelGewaehlt, [](FailureTable& t, QWidget* w) { loeschen(t, w); } });
    return z;
}

} // namespace tarvik::test
