// What a person types counts: a quantity typed into an editor laid over a list and not confirmed
// with Enter is the one the window writes when its button is clicked (the credit note, the
// block and its release, the stocktaking's count), and one the editor would refuse stops the
// button with the number check's message, nothing written; and a letter typed into a number box
// is told once, the box keeping what was typed and taking what follows. On the demo database,
// through the menus and the event loop (mouse clicks and keys).
#include "Lagertag.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "ui/Buttons.h"
#include "ui/TabControl.h"
#include "warehouse/engine/modLagerbuchung.h"
#include "warehouse/posting/frmLagerbuchungSperre.h"
#include "warehouse/stocktaking/frmInventur.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace tarvik;
using namespace tarvik::test;

namespace {

enum class Fenster { Gutschrift, Sperre, Freigabe, Inventur };

struct Fall {
    const char* name;
    Fenster fenster;
    const char* eingabe; // typed into the editor over the row, no Enter
    bool gilt; // a number the editor takes
    const char* danach; // what the database then holds (see Getippt::geschrieben)
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

// The demo's one unit of citric acid (30 Sack on a bin of the rack warehouse) and its one
// invoice (four cans of the alkaline cleaner, 185,64 EUR).
class Getippt : public Lagertag, public ::testing::WithParamInterface<Fall> {
protected:
    Getippt()
    {
        const db::RowSet u = db().query(QStringLiteral("SELECT BuchungsID, Stellplatz FROM Buchungseinheiten WHERE Mandant = 1 "
                                                       "AND ArtikelNr = '10020' AND Menge > 0"));
        EXPECT_EQ(u.size(), 1);
        if (!u.isEmpty()) {
            einheit = u.first().integer(QStringLiteral("BuchungsID"));
            platz = u.first().text(QStringLiteral("Stellplatz"));
        }
    }

    // Opens the window, brings the row under the editor and opens the editor over it with a
    // double click; the editor, or null (the test failed).
    ui::TextBox* oeffnen(Fenster f)
    {
        switch (f) {
        case Fenster::Gutschrift: {
            auto* w = menue<sales::frmVKGutschriftAusRechnung>(
                { QStringLiteral("Verkauf"), QStringLiteral("Rechnungen"), QStringLiteral("Gutschrift aus Rechnung") });
            if (!w)
                return nullptr;
            fenster = w;
            Arbeitsplatz::tippen(w, QStringLiteral("txtDatum(0)"), datum(QDate::currentDate().addDays(-90)));
            Arbeitsplatz::waehlen(w, QStringLiteral("cmbStandorte"), kombi(w, QStringLiteral("cmbStandorte"))->text());
            if (liste(w, QStringLiteral("lvRechnungen"))->rowCount() != 1) {
                ADD_FAILURE() << "the demo's invoice is not listed";
                return nullptr;
            }
            zeileKlicken(*liste(w, QStringLiteral("lvRechnungen")), 0);
            if (zeile(w, QStringLiteral("lvPositionen"), QStringLiteral("30010")) < 0)
                return nullptr;
            auto* lv = liste(w, QStringLiteral("lvGutschriftspositionen"));
            lv->setChecked(0, true);
            doppelklick(*lv, 0);
            return w->mengeneditor();
        }
        case Fenster::Sperre:
        case Fenster::Freigabe: {
            if (f == Fenster::Freigabe) {
                // 12 of the unit blocked beforehand
                db::UnitOfWork unit(db());
                warehouse::modLagerbuchung::BuchungseinheitSperren(
                    session, unit, einheit, dez("12"), warehouse::modLagerbuchung::Art::Sperre);
                unit.commit();
            }
            auto* w = menuepunkt({ QStringLiteral("Lager"),
                f == Fenster::Sperre ? QStringLiteral("Bestand sperren") : QStringLiteral("Bestand freigeben") });
            if (!w)
                return nullptr;
            fenster = w;
            kombi(w, QStringLiteral("cmbLager"))->setValue(1);
            kombi(w, QStringLiteral("cmbLagerArtikelstamm"))->setValue(QStringLiteral("10020"));
            ruhen();
            auto* lv = liste(w, QStringLiteral("lvMengen"));
            if (lv->rowCount() != 1) {
                ADD_FAILURE() << lv->rowCount() << " units listed";
                return nullptr;
            }
            doppelklick(*lv, 0);
            return feld(w, QStringLiteral("txtDaten(1)"));
        }
        case Fenster::Inventur: {
            auto* w = menuepunkt<warehouse::frmInventur>(
                { QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventur durchführen") });
            if (!w)
                return nullptr;
            fenster = w;
            kombi(w, QStringLiteral("cmbLager"))->setValue(1);
            kombi(w, QStringLiteral("cmbLagerbereiche"))->setValue(1);
            kombi(w, QStringLiteral("cmbLagerzonen"))->setValue(1);
            ruhen();
            auto* bestand = liste(w, QStringLiteral("lvStellplaetze"));
            int z = -1;
            for (int s = 0; s < bestand->columnCount() && z < 0; ++s)
                for (int r = 0; r < bestand->rowCount() && z < 0; ++r)
                    if (bestand->text(r, s) == platz)
                        z = r;
            if (z < 0) {
                ADD_FAILURE() << "bin " << platz.toStdString() << " not listed";
                return nullptr;
            }
            bestand->setChecked(z, true);
            Lagertag::klicken(w, QStringLiteral("cmdUebernehmen"));
            Lagertag::klicken(w, QStringLiteral("cmdStarten"));
            if (!w->gestartet()) {
                ADD_FAILURE() << "not started: " << dialogs.lastText().toStdString();
                return nullptr;
            }
            c<ui::TabControl>(w, QStringLiteral("SSTab"))->setCurrentIndex(2);
            ruhen();
            doppelklick(*liste(w, QStringLiteral("lvBestandKorrektur")), 0);
            return feld(w, QStringLiteral("txtDaten(0)"));
        }
        }
        return nullptr;
    }

    // The window's button clicked with the mouse, the questions it asks (naming the typed
    // quantity) answered Yes.
    void ausfuehren(Fenster f, const QString& eingabe)
    {
        switch (f) {
        case Fenster::Gutschrift:
            funktion(fenster, QStringLiteral("Gutschrift erstellen"));
            break;
        case Fenster::Sperre:
        case Fenster::Freigabe:
            if (gilt)
                dialogs.answerYes(meldung(f == Fenster::Sperre ? 99 : 98) + u'\n' + eingabe);
            funktion(
                fenster, f == Fenster::Sperre ? QStringLiteral("Sperre durchführen") : QStringLiteral("Freigabe durchführen"));
            break;
        case Fenster::Inventur:
            Lagertag::klicken(fenster, QStringLiteral("cmdDurchfuehren"));
            break;
        }
    }

    // What the window wrote: the credit note's quantity and gross amount ("-" without one), the
    // unit's blocked quantity, the unit's quantity and the count kept on the stocktaking position.
    QString geschrieben(Fenster f)
    {
        if (f == Fenster::Gutschrift) {
            const db::RowSet r = db().query(
                QStringLiteral("SELECT p.Menge, p.PosBetrag FROM VKRechnungsposition p JOIN VKRechnungskopf h ON h.Mandant = "
                               "p.Mandant AND h.RechnungsNr = p.RechnungsNr AND h.RechnungsJahr = p.RechnungsJahr WHERE "
                               "h.Mandant = 1 AND h.GutschriftJN = 1"));
            const qint64 koepfe
                = zahlI(QStringLiteral("SELECT COUNT(*) FROM VKRechnungskopf WHERE Mandant = 1 AND GutschriftJN = 1"));
            if (r.isEmpty())
                return koepfe == 0 ? QStringLiteral("-") : QStringLiteral("a head without positions");
            return r.first().decimal(QStringLiteral("Menge")).toGerman() + u' '
                + r.first().decimal(QStringLiteral("PosBetrag")).toString(Notation::German, 2);
        }
        if (f == Fenster::Inventur) {
            const Decimal menge = zahl(QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheit });
            const Decimal korrektur
                = zahl(QStringLiteral("SELECT KorrekturMenge FROM Inventurpositionen WHERE Mandant = 1 AND BuchungsID = ?"),
                    { einheit });
            return menge.toGerman() + u' ' + korrektur.toGerman();
        }
        return zahl(QStringLiteral("SELECT Sperrmenge FROM Buchungseinheiten WHERE BuchungsID = ?"), { einheit }).toGerman();
    }

    qint64 einheit = 0;
    QString platz;
    QWidget* fenster = nullptr;
    bool gilt = true;
};

TEST_P(Getippt, TheQuantityTypedWithoutEnterIsTheOneWritten)
{
    const Fall& f = GetParam();
    gilt = f.gilt;
    ui::TextBox* editor = oeffnen(f.fenster);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisibleTo(fenster)) << "the double click opened no editor";
    QLineEdit* zeile = editor->lineEdit();
    zeile->selectAll();
    QTest::keyClicks(zeile, QString::fromLatin1(f.eingabe));
    ruhen();
    dialogs.clear();
    ausfuehren(f.fenster, QString::fromLatin1(f.eingabe));
    EXPECT_TRUE(dialogs.allAnswersUsed()) << "the question did not name the typed quantity";
    EXPECT_EQ(geschrieben(f.fenster), QString::fromLatin1(f.danach)) << dialogs.messages().join(u'|').toStdString();
    if (f.gilt) {
        EXPECT_FALSE(editor->isVisibleTo(fenster)) << "the editor stayed open";
        if (f.fenster == Fenster::Gutschrift) {
            EXPECT_TRUE(dialogs.lastText().startsWith(meldung(1466))) << dialogs.lastText().toStdString();
        }
    } else {
        // refused with the number check's message; the editor open with what was typed
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_TRUE(dialogs.shown().first().text.endsWith(meldung(15))) << dialogs.shown().first().text.toStdString();
        EXPECT_EQ(dialogs.shown().size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(editor->isVisibleTo(fenster)) << "the editor closed";
        EXPECT_EQ(editor->text(), QString::fromLatin1(f.eingabe));
    }
    orakel();
    dialogs.clear();
    if (!f.gilt)
        dialogs.answerYes(meldung(1850)); // closed all the same, the refused entry let go
    if (f.fenster == Fenster::Inventur)
        dialogs.answerYes(meldung(1433)); // left open, counts kept
    schliessen(fenster);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(Fenster, Getippt,
    ::testing::Values(Fall { "Gutschrift", Fenster::Gutschrift, "1", true, "1 46,41" },
        Fall { "GutschriftBuchstabe", Fenster::Gutschrift, "1x", false, "-" },
        Fall { "Sperre", Fenster::Sperre, "12", true, "12" }, Fall { "SperreBuchstabe", Fenster::Sperre, "x", false, "0" },
        Fall { "Freigabe", Fenster::Freigabe, "5", true, "7" },
        Fall { "FreigabeBuchstabe", Fenster::Freigabe, "5x", false, "12" },
        Fall { "Inventur", Fenster::Inventur, "28", true, "28 28" },
        Fall { "InventurBuchstabe", Fenster::Inventur, "zwei", false, "30 30" }),
    [](const ::testing::TestParamInfo<Fall>& fall) { return std::string(fall.param.name); });

// A number box of a window, reached through the menus.
struct Zahlenfeld {
    const char* name;
    const char* menue; // captions, "|" between them
    const char* kombo; // chosen first (the partner, the article); empty: none
    const char* wahl;
    const char* karte; // the tab that holds the box; empty: none
    const char* feld;
};

void PrintTo(const Zahlenfeld& f, std::ostream* os)
{
    *os << f.name;
}

class Buchstabe : public Lagertag, public ::testing::WithParamInterface<Zahlenfeld> { };

// Letters typed into a number box: the box refuses them as they come and says why once, however
// many came before the message was shown; what was typed before stays, and the keys typed after
// the message go on from there.
TEST_P(Buchstabe, OneMessagePerRefusedEntryAndNothingTypedLost)
{
    const Zahlenfeld& f = GetParam();
    QWidget* w = menue(QString::fromUtf8(f.menue).split(u'|'));
    ASSERT_NE(w, nullptr);
    if (*f.kombo)
        Arbeitsplatz::waehlen(w, QString::fromLatin1(f.kombo), QString::fromUtf8(f.wahl));
    if (*f.karte)
        karte(w, QString::fromUtf8(f.karte));
    auto* box = steuer<ui::TextBox>(w, QString::fromLatin1(f.feld));
    ASSERT_NE(box, nullptr);
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    ruhen();
    box->setText(QString());
    QLineEdit* zeile = box->lineEdit();
    dialogs.clear();
    QTest::keyClicks(zeile, QStringLiteral("12"));
    ruhen();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // two letters in a row, before the message came up
    QTest::keyClicks(zeile, QStringLiteral("xy"));
    ruhen();
    ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.lastText().endsWith(meldung(15))) << dialogs.lastText().toStdString();
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    // typing on after the message: added to what was typed, not typed over it
    QTest::keyClicks(zeile, QStringLiteral("5"));
    ruhen();
    EXPECT_EQ(box->text(), QStringLiteral("125"));
    // another letter later is another refused entry, told once again
    QTest::keyClicks(zeile, QStringLiteral("a"));
    ruhen();
    EXPECT_EQ(dialogs.shown().size(), 2) << dialogs.messages().join(u'|').toStdString();
    QTest::keyClicks(zeile, QStringLiteral(",5"));
    ruhen();
    EXPECT_EQ(box->text(), QStringLiteral("125,5"));
    EXPECT_EQ(dialogs.shown().size(), 2) << dialogs.messages().join(u'|').toStdString();
    dialogs.answerSaveChangesIfAsked(ui::SaveChoice::Discard);
    schliessen(w);
}

INSTANTIATE_TEST_SUITE_P(Zahlenfelder, Buchstabe,
    ::testing::Values(Zahlenfeld { "AuftragMenge", "Verkauf|Aufträge|Auftrag anlegen", "cmbKunden", "Nordlicht Farben GmbH",
                          "Positionen", "txtDaten(12)" },
        Zahlenfeld { "AuftragPreis", "Verkauf|Aufträge|Auftrag anlegen", "cmbKunden", "Nordlicht Farben GmbH", "Positionen",
            "txtDaten(13)" },
        Zahlenfeld {
            "AngebotMenge", "Verkauf|Angebote|Angebot anlegen", "cmbInteressenten", "Weser Lacke GmbH", "", "txtDaten(6)" },
        Zahlenfeld { "KasseMenge", "Verkauf|Kasse", "cmbArtikelKasse", "Glasreiniger, Flasche 1 l", "", "txtDaten(4)" },
        Zahlenfeld { "KassePreis", "Verkauf|Kasse", "cmbArtikelKasse", "Glasreiniger, Flasche 1 l", "", "txtDaten(6)" },
        Zahlenfeld { "KasseRabatt", "Verkauf|Kasse", "cmbArtikelKasse", "Glasreiniger, Flasche 1 l", "", "txtDaten(7)" },
        Zahlenfeld { "BestellungMenge", "Einkauf|Bestellung erfassen", "cmbLieferanten", "Elbe Rohstoffe GmbH", "Positionen",
            "txtDaten(8)" },
        Zahlenfeld { "BestellungPreis", "Einkauf|Bestellung erfassen", "cmbLieferanten", "Elbe Rohstoffe GmbH", "Positionen",
            "txtDaten(9)" },
        Zahlenfeld { "BestellungRabatt", "Einkauf|Bestellung erfassen", "cmbLieferanten", "Elbe Rohstoffe GmbH", "Positionen",
            "txtDaten(10)" }),
    [](const ::testing::TestParamInfo<Zahlenfeld>& feld) { return std::string(feld.param.name); });

} // namespace
