/*
 * Walks a stock day through the program's own windows: an order to a supplier, the receipt of its
 * goods, the placing of the pallets in empty bins and the posting. Small helpers find a menu item,
 * control, row or column, act on it and let queued work finish with ruhen(). The number
 * bestellen() returns is what wareneingang() looks for, which in turn calls ablegen() for each
 * pallet and verbuchen() once at the end. Between calls the fixture remembers the bins already
 * planned and whether the last expected modal window appeared, and the scripted dialogs collect
 * the messages the checks read.
 */
#include "Lagertag.h"

#include "purchasing/bestellung/frmBestellung.h"
#include "services/modLogbuch.h"
#include "shell/mainwindow/frmMDI.h"
#include "ui/Buttons.h"
#include "ui/TabControl.h"
#include "warehouse/posting/frmBestellpositionenLager.h"
#include "warehouse/posting/frmLagerbuchung.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace tarvik::test {

Lagertag::Lagertag()
{
    // what the log-in gives every session: the text second connections and reports open from
    session.strConnectionString = database.connectionText();
    session.strReportConnection = database.connectionText();
}

// Translates the plain captions into the exact ones the menu bar holds now, then leaves the
// opening to menue(). With an item "Bestellung erfassen°" in the menu, a path ending in
// "Bestellung erfassen" is passed on with the degree sign added.
QWidget* Lagertag::menuepunkt(const QStringList& pfad)
{
    // A caption whose saves ask for a change reason carries a "°" after its text; a person reads
    // the item by its words.
    QStringList genau;
    QList<QAction*> eintraege = haupt().menuBar()->actions();
    for (const QString& teil : pfad) {
        QAction* gefunden = nullptr;
        for (QAction* a : eintraege) {
            QString text = a->text();
            text.remove(u'&');
            if (text.trimmed() == teil || text.trimmed() == teil + u'\u00B0')
                gefunden = a;
        }
        if (!gefunden) {
            // The caption not found goes into the path as it was given, so menue() fails the test
            // on that very word; deeper captions are dropped.
            genau << teil;
            break;
        }
        QString text = gefunden->text();
        text.remove(u'&');
        genau << text.trimmed();
        // An item without a submenu leaves an empty list, so a further caption in `pfad` ends in
        // the not-found branch above.
        eintraege = gefunden->menu() ? gefunden->menu()->actions() : QList<QAction*>();
    }
    return menue(genau);
}

// Takes the control's name, while the base class's function of the same signature takes the
// caption and is hidden by this one. A failed ASSERT leaves only this function; the calling step
// goes on.
void Lagertag::klicken(QWidget* fenster, const QString& knopf)
{
    auto* k = c<QAbstractButton>(fenster, knopf);
    ASSERT_NE(k, nullptr) << knopf.toStdString();
    ASSERT_TRUE(k->isEnabled()) << knopf.toStdString() << " is greyed";
    // QTest clicks the centre of the widget. That hits a push button, but on a wide option or
    // check box the centre can lie beyond the box and its label, where a click does nothing.
    if (qobject_cast<QPushButton*>(k))
        QTest::mouseClick(k, Qt::LeftButton);
    else
        k->click(); // an option or a check box: clicked where its box is
    ruhen();
}

// Chooses by the value the combo holds, not by the text a person reads. A value the list does not
// offer leaves the box without one, and the test fails before any signal goes out.
void Lagertag::waehlen(ui::LookupCombo* box, const QVariant& wert)
{
    ASSERT_NE(box, nullptr);
    box->setValue(wert);
    ASSERT_TRUE(box->hasValue()) << box->objectName().toStdString() << " offers no " << wert.toString().toStdString();
    // Raised by hand once the value is in place, so that handlers connected to the signal already
    // read the new choice.
    Q_EMIT box->clicked();
    ruhen();
}

// Accepts the text of column 2 or column 1 and runs the first row that matches. When none does,
// the failure lists column 2 of all rows, so the report shows what the box offered.
void Lagertag::funktion(QWidget* fenster, const QString& text)
{
    auto* box = kombi(fenster, QStringLiteral("cmbFunktion"));
    ASSERT_NE(box, nullptr);
    QStringList da;
    for (int r = 0; r < box->rowCount(); ++r) {
        if (box->cell(r, 2) == text || box->cell(r, 1) == text) {
            box->setListIndex(r);
            klicken(fenster, QStringLiteral("cmdAusfuehren"));
            return;
        }
        da << box->cell(r, 2);
    }
    ADD_FAILURE() << "no function \"" << text.toStdString() << "\"; there are: " << da.join(u'|').toStdString();
}

void Lagertag::zeileKlicken(ui::ListView& lv, int zeile)
{
    ASSERT_GE(zeile, 0);
    // Scrolling comes first because visualItemRect() answers in viewport coordinates, which depend
    // on the scroll position. A row outside the viewport would give an empty intersection and no
    // usable point.
    lv.scrollToItem(lv.topLevelItem(zeile));
    // on the part of the row the list shows: a row wider than the list reaches past its edge
    QTest::mouseClick(
        lv.viewport(), Qt::LeftButton, {}, lv.visualItemRect(lv.topLevelItem(zeile)).intersected(lv.viewport()->rect()).center());
    ruhen();
}

// Same choice of point as in zeileKlicken(): for a row 900 pixels wide in a list 400 wide, the
// row's own middle at 450 would miss the list, while the middle of the visible part is near 200.
void Lagertag::doppelklick(ui::ListView& lv, int zeile)
{
    ASSERT_GE(zeile, 0);
    lv.scrollToItem(lv.topLevelItem(zeile));
    const QPoint punkt = lv.visualItemRect(lv.topLevelItem(zeile)).intersected(lv.viewport()->rect()).center();
    // The single click goes first so that the row has been clicked on its own before the double
    // click arrives.
    QTest::mouseClick(lv.viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(lv.viewport(), Qt::LeftButton, {}, punkt);
    ruhen();
}

// Compares the whole cell text and returns the first matching row. After a miss the test has
// failed and the result is -1, which zeileKlicken() and doppelklick() refuse.
int Lagertag::zeileMit(ui::ListView& lv, int spalte, const QString& text)
{
    QStringList da;
    for (int r = 0; r < lv.rowCount(); ++r) {
        if (lv.text(r, spalte) == text)
            return r;
        da << lv.text(r, spalte);
    }
    ADD_FAILURE() << "no row with \"" << text.toStdString() << "\" in column " << spalte << " of "
                  << lv.objectName().toStdString() << "; there are: " << da.join(u'|').toStdString();
    return -1;
}

// Sets the text at once and raises the signal for leaving the box by itself. The keyboard focus
// does not move, unlike in the base class's version, which takes a window and a box name.
void Lagertag::tippen(ui::TextBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    box->setText(text);
    Q_EMIT box->focusOut();
    ruhen();
}

// Measures whether `text` fits into the line edit, which is either `feld` itself or one inside it,
// such as that of a combo. A null widget, or one without a line edit, counts as not fitting.
bool Lagertag::ganzZuSehen(QWidget* feld, const QString& text)
{
    auto* zeile
        = feld ? (qobject_cast<QLineEdit*>(feld) ? qobject_cast<QLineEdit*>(feld) : feld->findChild<QLineEdit*>()) : nullptr;
    if (!zeile)
        return false;
    // QLineEdit keeps two pixels on either side of its text, besides its own margins
    const QMargins m = zeile->textMargins();
    // The 4 is the two pixels on both sides: with a contents width of 200 and no text margins, a
    // text of up to 196 pixels fits.
    return zeile->fontMetrics().horizontalAdvance(text) <= zeile->contentsRect().width() - m.left() - m.right() - 4;
}

// With 8 pixels for both margins, a column of 100 holds a text of up to 92. The -1 that
// spalteMit() returns for a missing column gives false.
bool Lagertag::ganzZuSehen(ui::ListView& lv, int spalte, const QString& text)
{
    // a cell keeps a few pixels of margin on either side of its text
    return spalte >= 0 && lv.fontMetrics().horizontalAdvance(text) + 8 <= lv.columnWidth(spalte);
}

int Lagertag::spalteMit(ui::ListView& lv, const QString& kopf)
{
    for (int s = 0; s < lv.columnCount(); ++s)
        if (lv.headerItem()->text(s) == kopf)
            return s;
    ADD_FAILURE() << "no column \"" << kopf.toStdString() << "\" in " << lv.objectName().toStdString();
    return -1;
}

// Call this before the step that opens the modal window, because that step does not return until
// the window closes. The timer fires inside the window's own event loop and runs `schritt` there.
// Whatever `schritt` captures by reference must live until then. If no window opens, the timer
// fires at the next event processing and fails the test.
void Lagertag::imDialog(std::function<void(QWidget& dialog)> schritt)
{
    m_dialogGezeigt = false;
    QTimer::singleShot(0, [this, schritt = std::move(schritt)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no modal window was shown";
            return;
        }
        m_dialogGezeigt = true;
        schritt(*dialog);
        // A step that stopped early at an ASSERT leaves the window open, and the click that opened
        // it would never return. The pointer is only compared first, since the step may already
        // have closed the window.
        if (QApplication::activeModalWidget() == dialog)
            dialog->close();
    });
}

// Orders 80 Sack of 10020 as position 1 and 60 St of 10010 as position 2, and returns the order's
// number, or 0 when the window did not open. wareneingang() relies on these articles and
// positions.
qint64 Lagertag::bestellen()
{
    auto* w = menuepunkt<purchasing::frmBestellung>({ QStringLiteral("Einkauf"), QStringLiteral("Bestellung erfassen") });
    if (!w)
        return 0;
    // the supplier by the name the list shows (70001)
    Arbeitsplatz::waehlen(w, QStringLiteral("cmbLieferanten"), QStringLiteral("Elbe Rohstoffe GmbH"));
    EXPECT_EQ(kombi(w, QStringLiteral("cmbLieferanten"))->value(), QStringLiteral("70001"));
    // what the supplier presets, as the manual says: the boxes a person need not touch
    for (const auto& [name, text] :
        { std::pair { "cmbBestellarten", "Normalbestellung" }, std::pair { "cmbZahlungsarten", "Überweisung" },
            std::pair { "cmbZahlungsbedingungen", "14 Tage 2 % Skonto, 30 Tage netto" },
            std::pair { "cmbTourSpeditionen", "Spedition Schnell GmbH Gefahrgut" } })
        EXPECT_EQ(kombi(w, QString::fromLatin1(name))->text(), QString::fromUtf8(text)) << name << " not preset";
    // the site's own delivery address the demo holds, chosen
    Arbeitsplatz::waehlen(w, QStringLiteral("cmbLieferadressen"), QStringLiteral("Tarvik Demo Handel GmbH"));
    for (const char* name : { "cmbLieferadressen", "cmbBestellarten", "cmbTourSpeditionen" })
        EXPECT_TRUE(kombi(w, QString::fromLatin1(name))->hasValue()) << name << " still empty";
    bild(QStringLiteral("bestellkopf"));
    c<ui::TabControl>(w, QStringLiteral("SStab"))->setCurrentIndex(1);
    // a price or a quantity below zero is named once on leaving its box (the box keeps it, for
    // correcting); the save refuses it too, with the same message, and writes nothing
    kombi(w, QStringLiteral("cmbLieferantenArtikel"))->setValue(QStringLiteral("10020"));
    for (const auto& [box, richtig] : { std::pair { "txtDaten(9)", "41,00" }, std::pair { "txtDaten(8)", "80" } }) {
        SCOPED_TRACE(box);
        // The count so far marks where the new messages begin, so mid() yields only those this
        // step caused.
        qsizetype gesehen = dialogs.messages().size();
        tippen(feld(w, QString::fromLatin1(box)), QStringLiteral("-5"));
        QStringList neu = dialogs.messages().mid(gesehen);
        EXPECT_EQ(neu.size(), 1) << neu.join(u'|').toStdString();
        EXPECT_TRUE(!neu.isEmpty() && neu.first().endsWith(meldung(22))) << neu.join(u'|').toStdString();
        EXPECT_EQ(feld(w, QString::fromLatin1(box))->text(), QStringLiteral("-5"));
        gesehen = dialogs.messages().size();
        klicken(w, QStringLiteral("cmdHinzufuegen"));
        neu = dialogs.messages().mid(gesehen);
        EXPECT_FALSE(neu.isEmpty()) << "the save took a negative entry";
        for (const QString& m : std::as_const(neu))
            EXPECT_TRUE(m.endsWith(meldung(22))) << m.toStdString();
        // The order number is still empty as long as nothing has been saved; the same box is read
        // for the result at the end.
        EXPECT_EQ(feld(w, QStringLiteral("txtDaten(0)"))->text(), QString()) << "an order was saved";
        // A valid value replaces the -5, so the next pass meets only the one wrong entry it is
        // testing.
        tippen(feld(w, QString::fromLatin1(box)), QString::fromLatin1(richtig));
    }
    for (const auto& [artikel, menge, einheit] : { std::tuple { "10020", "80", "Sack" }, std::tuple { "10010", "60", "St" } }) {
        kombi(w, QStringLiteral("cmbLieferantenArtikel"))->setValue(QString::fromLatin1(artikel));
        EXPECT_EQ(kombi(w, QStringLiteral("cmbMengeneinheit"))->currentCell(2), QString::fromLatin1(einheit)) << artikel;
        tippen(feld(w, QStringLiteral("txtDaten(8)")), QString::fromLatin1(menge));
        klicken(w, QStringLiteral("cmdHinzufuegen"));
    }
    bild(QStringLiteral("bestellpositionen"));
    // the head shows the day of the order, a date without a time of day
    EXPECT_EQ(feld(w, QStringLiteral("txtDaten(1)"))->text(), ui::TextBox::formatDate(QDate::currentDate()));
    // the overview: 3,280.00 + 852.00, and the weight of 80 Sack of 25 kg and 60 cans of 8.5 kg
    c<ui::TabControl>(w, QStringLiteral("SStab"))->setCurrentIndex(2);
    bild(QStringLiteral("bestelluebersicht"));
    // 80 × 41,00 = 3.280,00 and 60 × 14,20 = 852,00, together 4.132,00.
    EXPECT_EQ(feld(w, QStringLiteral("txtDaten(16)"))->text(), QStringLiteral("4.132,00"));
    // the positions' prices as amounts, and the warehouse by its whole name
    {
        ui::ListView& lv = *liste(w, QStringLiteral("lvPositionen"));
        const int preis = spalteMit(lv, QStringLiteral("Preis"));
        const int lager = spalteMit(lv, QStringLiteral("Lager"));
        EXPECT_EQ(lv.rowCount(), 2);
        EXPECT_EQ(lv.text(0, preis), QStringLiteral("41,00"));
        EXPECT_EQ(lv.text(1, preis), QStringLiteral("14,20"));
        for (int r = 0; r < lv.rowCount(); ++r)
            EXPECT_TRUE(ganzZuSehen(lv, lager, lv.text(r, lager))) << lv.text(r, lager).toStdString() << " is cut";
    }
    // 80 × 25 = 2000 and 60 × 8.5 = 510 make 2510. The text is parsed first, so the way the box
    // formats the number does not matter.
    EXPECT_EQ(ui::TextBox::parseDecimal(feld(w, QStringLiteral("txtDaten(21)"))->text()), Decimal(2510))
        << feld(w, QStringLiteral("txtDaten(21)"))->text().toStdString();
    // Read before the window is closed. An empty or unreadable box converts to 0, which the check
    // below reports.
    const qint64 nr = feld(w, QStringLiteral("txtDaten(0)"))->text().toLongLong();
    EXPECT_GT(nr, 0) << "the order took no number; last message: " << dialogs.lastText().toStdString();
    schliessen(w);
    return nr;
}

// Drops a bin onto row `zeile` of the goods to be stored and returns the bin's name, or an empty
// string when the window is of another kind or no bin is left. The bin taken is the first one
// offered that is not yet in m_geplant.
QString Lagertag::ablegen(QWidget* buchung, int zeile)
{
    auto* w = dynamic_cast<warehouse::frmLagerbuchung*>(buchung);
    if (!w) {
        ADD_FAILURE() << "no stock-posting window";
        return {};
    }
    // The bins the list of empty bins offers, less those this day has planned rows on already.
    klicken(w, QStringLiteral("optStellplatz(0)"));
    auto* plaetze = liste(w, QStringLiteral("lvStellplaetze"));
    // their free, used and whole weights in kilograms, in German form ("1.200,00")
    static const QRegularExpression deutsch(QStringLiteral("^\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    // The pattern wants the thousands grouped and two decimals: "1.200,00" passes, "1200,00" does
    // not, since at most three digits may stand before the first dot.
    for (int r = 0; r < plaetze->rowCount(); ++r)
        for (int s = 1; s <= 3; ++s)
            EXPECT_TRUE(deutsch.match(plaetze->text(r, s)).hasMatch())
                << plaetze->headerItem()->text(s).toStdString() << ": " << plaetze->text(r, s).toStdString();
    for (int r = 0; r < plaetze->rowCount(); ++r) {
        const QString platz = plaetze->text(r, 0);
        if (m_geplant.contains(platz))
            continue;
        // Noted before the drop, so a bin that refuses its pallet is not tried again for a later
        // one.
        m_geplant << platz;
        // dragged with the mouse onto the row
        std::unique_ptr<QMimeData> daten(w->StellplatzZiehen(r));
        EXPECT_TRUE(daten && w->StellplatzAblegen(zeile, *daten))
            << platz.toStdString() << ": " << dialogs.lastText().toStdString();
        return platz;
    }
    ADD_FAILURE() << "no empty bin left";
    return {};
}

// The answers are scripted before the click because the questions come up while it is being
// handled. Afterwards the stock invariants are checked, so a posting that leaves the stock
// inconsistent fails here.
void Lagertag::verbuchen(QWidget* buchung)
{
    dialogs.answerYes(meldung(35));
    dialogs.answerNo(meldung(43)); // no further posting: the window closes
    klicken(buchung, QStringLiteral("cmdVerbuchen"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    const QList<ScriptedDialogs::Shown>& gezeigt = dialogs.shown();
    ASSERT_GE(gezeigt.size(), 2);
    // The last text shown is the question about a further posting, so the confirmation stands just
    // before it; the size check above keeps this index valid.
    EXPECT_EQ(gezeigt.at(gezeigt.size() - 2).text, meldung(36)) << "the posting was not done";
    orakel();
}

// Receives goods against the order `bestellNr` and returns the batch numbers drawn, in the order
// of the positions, or an empty list when the window did not open.
QStringList Lagertag::wareneingang(qint64 bestellNr)
{
    auto* w = menuepunkt<warehouse::frmLagerbuchung>({ QStringLiteral("Lager"), QStringLiteral("Lagerbuchungen") });
    if (!w)
        return {};
    auto* arten = kombi(w, QStringLiteral("cmbBuchungsarten"));
    for (int r = 0; r < arten->rowCount(); ++r)
        if (arten->cell(r, 2) == QStringLiteral("Wareneingang aus Bestellung"))
            arten->setListIndex(r);
    EXPECT_EQ(arten->currentCell(2), QStringLiteral("Wareneingang aus Bestellung"));
    EXPECT_TRUE(ganzZuSehen(arten, arten->text())) << "the posting type is cut in its box";
    kombi(w, QStringLiteral("cmbLieferanten"))->setValue(QStringLiteral("70001"));
    QStringList chargen;
    // Position 1 is received in part, 40 of 80 Sack, and position 2 in full. The weights follow
    // from that: 40 × 25 = 1.000,00 and 60 × 8.5 = 510,00.
    for (const auto& [position, artikel, menge, gewicht] :
        { std::tuple { 1, "10020", "40", "1.000,00" }, std::tuple { 2, "10010", "60", "510,00" } }) {
        SCOPED_TRACE(artikel);
        // Set up before the click on the search button that opens the window. `position` is copied
        // by name because a C++17 lambda cannot capture a structured binding; the other references
        // stay valid, as the step runs while that click is still in progress.
        imDialog([&, position = position](QWidget& dialog) {
            auto* fenster = dialog.findChild<warehouse::frmBestellpositionenLager*>();
            ASSERT_NE(fenster, nullptr);
            bild(QStringLiteral("bestellpositionen-fuer-lagerbuchung"));
            auto* lv = fenster->control<ui::ListView>(QStringLiteral("lvPositionen"));
            const int zeile = zeileMit(*lv, 1, QString::number(position));
            // Position numbers can repeat from order to order, so the row found by position must
            // also carry this order's number.
            ASSERT_EQ(lv->text(zeile, 0), QString::number(bestellNr));
            doppelklick(*lv, zeile);
        });
        klicken(w, QStringLiteral("cmdSuchen(0)"));
        EXPECT_TRUE(dialogGezeigt());
        EXPECT_EQ(kombi(w, QStringLiteral("cmbLagerArtikelstamm"))->value(), QString::fromLatin1(artikel));
        EXPECT_EQ(feld(w, QStringLiteral("txtDaten(3)"))->text(), QString::number(bestellNr));
        EXPECT_EQ(feld(w, QStringLiteral("txtDaten(4)"))->text(), QString::number(position));
        // one pallet of what was ordered, in one unit with a batch of our own
        tippen(feld(w, QStringLiteral("txtDaten(8)")), QString::fromLatin1(menge));
        tippen(feld(w, QStringLiteral("txtDaten(9)")), QStringLiteral("1"));
        klicken(w, QStringLiteral("cmdChargennummer"));
        // The button has just filled the batch box; its number is kept for the caller, who can
        // follow the goods by it.
        chargen << feld(w, QStringLiteral("txtDaten(6)"))->text();
        EXPECT_FALSE(chargen.last().isEmpty());
        EXPECT_EQ(feld(w, QStringLiteral("txtDaten(14)"))->text(), QString::fromLatin1(gewicht)) << "the receipt's weight";
        bild(QStringLiteral("wareneingang-") + QString::fromLatin1(artikel));
        klicken(w, QStringLiteral("cmdUebernehmen(0)"));
        if (position == 1) {
            // the next position of the same order
            arten->setListIndex(arten->listIndex());
            c<ui::TabControl>(w, QStringLiteral("SSTab"))->setCurrentIndex(0);
        }
    }
    EXPECT_EQ(liste(w, QStringLiteral("lvEinlagern"))->rowCount(), 2);
    // The zone is chosen before ablegen() reads the list of empty bins. The two calls then get
    // different bins through m_geplant.
    kombi(w, QStringLiteral("cmbLagerzonen"))->setListIndex(0);
    for (int r = 0; r < 2; ++r)
        ablegen(w, r);
    bild(QStringLiteral("einlagern"));
    verbuchen(w);
    ruhen();
    return chargen;
}

} // namespace tarvik::test
