#pragma once

#include "Arbeitsplatz.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"
#include "ui/WorkingWindow.h"

#include <QDate>
#include <functional>

namespace tarvik::test {

// The purchasing and warehouse day of the demo client company: what a clerk does at the screen
// with the windows the menus open, and the few look-ups that check what the windows wrote.
class Lagertag : public Arbeitsplatz {
protected:
    Lagertag();

    // Opens a menu item as `menue` does, its captions read without the "°" that marks the items
    // whose saves ask for a change reason.
    QWidget* menuepunkt(const QStringList& pfad);
    template <class W> W* menuepunkt(const QStringList& pfad)
    {
        QWidget* w = menuepunkt(pfad);
        W* fenster = dynamic_cast<W*>(w);
        if (w && !fenster)
            ADD_FAILURE() << pfad.join(QStringLiteral(" > ")).toStdString() << " opened " << typeid(*w).name();
        return fenster;
    }

    template <class C = QWidget> static C* c(QWidget* fenster, const QString& name)
    {
        auto* w = dynamic_cast<ui::WorkingWindow*>(fenster);
        C* control = w ? w->control<C>(name) : fenster->findChild<C*>(name);
        if (!control)
            ADD_FAILURE() << "no control " << name.toStdString();
        return control;
    }
    static ui::LookupCombo* kombi(QWidget* w, const QString& name) { return c<ui::LookupCombo>(w, name); }
    static ui::TextBox* feld(QWidget* w, const QString& name) { return c<ui::TextBox>(w, name); }
    static ui::ListView* liste(QWidget* w, const QString& name) { return c<ui::ListView>(w, name); }

    // Picks the row of a combo box whose bound cell holds `wert`, as a person picks it from the
    // list (the choice announced as the user's).
    static void waehlen(ui::LookupCombo* box, const QVariant& wert);
    // A mouse click on a button; fails the test when it is not there or greyed.
    static void klicken(QWidget* fenster, const QString& knopf);
    // Chooses the entry of the window's function box by its text and presses "Ausführen".
    static void funktion(QWidget* fenster, const QString& text);
    // A click on a row of a list, and a double click as the mouse gives it.
    static void zeileKlicken(ui::ListView& lv, int zeile);
    static void doppelklick(ui::ListView& lv, int zeile);
    // The first row whose cell in `spalte` reads `text`; -1 (and the test failed) when none.
    static int zeileMit(ui::ListView& lv, int spalte, const QString& text);
    // Types into a box as a person does: the old text selected, the keys, and the focus leaving.
    static void tippen(ui::TextBox* box, const QString& text);
    // True when `text` shows whole in the box `feld` (its edit part) or in column `spalte` of a
    // list, drawn with their font: not cut at an edge, not shortened with "…".
    static bool ganzZuSehen(QWidget* feld, const QString& text);
    static bool ganzZuSehen(ui::ListView& lv, int spalte, const QString& text);
    // The column of a list under the header `kopf`; -1 (and the test failed) when none.
    static int spalteMit(ui::ListView& lv, const QString& kopf);
    // Runs `schritt` on the modal window the next step opens, once it is shown; closes it after
    // if the step left it open. True afterwards when it was shown.
    void imDialog(std::function<void(QWidget& dialog)> schritt);
    bool dialogGezeigt() const { return m_dialogGezeigt; }

    Decimal zahl(const QString& sql, const QVariantList& params = {}) { return DemoTest::zahl(sql, params); }

    // The purchase order of the day, as typed in "Einkauf ▸ Bestellung erfassen": supplier 70001,
    // 80 Sack of citric acid (10020, two pallets) and 60 cans of acetone (10010, one pallet).
    // Returns its number; the window is closed again.
    qint64 bestellen();
    // The goods receipt against it in "Lager ▸ Lagerbuchungen": one pallet of each position,
    // placed on empty bins. Returns the batches given to 10020 and 10010, in that order.
    QStringList wareneingang(qint64 bestellNr);
    // The row of the open stock-posting window's scratch list placed on the first empty bin
    // that no other row is planned on; returns the bin.
    QString ablegen(QWidget* buchung, int zeile);
    // Posts the rows listed in the open stock-posting window, answering its questions.
    void verbuchen(QWidget* buchung);

    int jahr = QDate::currentDate().year();

private:
    bool m_dialogGezeigt = false;
    QStringList m_geplant; // bins rows were placed on
};

} // namespace tarvik::test
