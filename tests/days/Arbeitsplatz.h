#pragma once

#include "StockFixture.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "ui/WorkingWindow.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

class QAbstractButton;
class QMdiSubWindow;

namespace tarvik::shell {
class frmMDI;
}

namespace tarvik::test {

// A working day at the screen: the program's main window over the demo database (`tabrix
// create` + `tabrix demo`), its administrator logged in at "LAGER-PC", every working window
// reached through the menus by their captions as a person reads them. The computer has no
// printer, so every print becomes a PDF file in the person's documents folder (a folder of the
// test's own), and the message that names it tells where.
//
// With TARVIK_BILDER naming a folder, every step leaves a picture of the screen there
// (<folder>/<suite>/<nn>_<step>.png): the run under a virtual screen (scripts/test) keeps them.
class Arbeitsplatz : public DemoTest {
protected:
    Arbeitsplatz();
    ~Arbeitsplatz() override;

    // Opens the menu item at the end of `pfad` (the captions without their "&", e.g.
    // { "Verkauf", "Aufträge", "Auftrag anlegen" }) and returns the working window it opened.
    // Fails the test when a caption is missing or no window opened.
    QWidget* menue(const QStringList& pfad);
    template <class W> W* menue(const QStringList& pfad)
    {
        QWidget* w = menue(pfad);
        W* fenster = dynamic_cast<W*>(w);
        if (w && !fenster)
            ADD_FAILURE() << pfad.join(QStringLiteral(" > ")).toStdString() << " opened " << typeid(*w).name();
        return fenster;
    }
    // The working window of that kind that is open in the window area (a window a step opened
    // by itself, such as a dialog of a document), or null.
    template <class W> W* offen() const
    {
        for (QWidget* w : fenster())
            if (auto* f = dynamic_cast<W*>(w))
                return f;
        return nullptr;
    }
    QList<QWidget*> fenster() const;

    // A second workstation on the same database ("VERSAND-PC"): its own connection, the same
    // administrator logged in again, its own dialogs and main window beside the first. The
    // helpers below take a window of either; `menue2` opens a menu item on the second screen.
    void zweiterArbeitsplatz();
    QWidget* menue2(const QStringList& pfad);
    template <class W> W* menue2(const QStringList& pfad) { return dynamic_cast<W*>(menue2(pfad)); }
    Session session2;
    ScriptedDialogs dialogs2;
    // The frames left standing in the window area without their window (one that closed
    // itself and not its frame), by title: a person sees an empty grey frame.
    QStringList leereRahmen() const;
    // Closes a working window as its title bar's X does (its questions go to the dialogs' script).
    void schliessen(QWidget* fenster);

    // What a person does inside a working window (`fenster` is one the menus or a step opened),
    // each failing the test when the control or the text is not there:
    // the control named `name` ("txtDaten(12)", "lvAuftraege") of the window
    template <class T> T* steuer(QWidget* fenster, const QString& name)
    {
        auto* w = fenster ? dynamic_cast<ui::WorkingWindow*>(fenster) : nullptr;
        T* c = w ? w->control<T>(name) : nullptr;
        if (!c)
            ADD_FAILURE() << "no control " << name.toStdString() << " of the kind asked for";
        return c;
    }
    // chooses the row of a lookup combo whose cells read `text` (the customer "Rheinchemie AG",
    // the order type "Auftrag zur Prüfung"), as a person picks it from the open list
    void waehlen(QWidget* fenster, const QString& combo, const QString& text);
    // types `text` into a box with the focus in it and leaves it with the Tab key
    void tippen(QWidget* fenster, const QString& box, const QString& text);
    // clicks the row of a list whose cell in column `spalte` (any column: -1) reads `text`; the
    // row, or -1
    int zeile(QWidget* fenster, const QString& liste, const QString& text, int spalte = -1);
    // chooses the function of the function box by its caption and clicks "Ausführen"
    void funktion(QWidget* fenster, const QString& caption);
    // clicks the button of that caption ("Hinzufügen") that is to be seen
    void klicken(QWidget* fenster, const QString& caption);
    // clicks a button with the mouse at its centre, as a person does (not when it is covered)
    void mausklick(QAbstractButton* knopf);
    // brings the tab of that caption ("Positionen") to the front, as a click on it does
    void karte(QWidget* fenster, const QString& caption);
    // the boxes marked yellow (mandatory and empty), by name: what a refusal asks for
    QStringList gelb(QWidget* fenster) const;
    // whether the working window is the one a person works in: the active one of the window
    // area, not minimized, on top of the others, with the focus inside it
    ::testing::AssertionResult vorneMitFokus(QWidget* fenster) const;

    // The picture of the screen after a step (only with TARVIK_BILDER).
    void bild(const QString& schritt);
    // Lets the program finish what the last step queued (deferred deletes, timers due now).
    static void ruhen();

    // The system's text of message `nummer`, as a dialog shows it.
    QString meldung(qint32 nummer);
    // The text of the text box `box` of a window (empty when there is none).
    QString text(QWidget* fenster, const char* box);
    // A whole number read by `sql`, and the highest status of the rows of `tabelle` whose
    // column `spalte` is `nummer`.
    qint64 zahlI(const QString& sql, const QVariantList& p = {}) { return wert(sql, p).toLongLong(); }
    qint64 status(const char* tabelle, const char* spalte, qint64 nummer);
    // A date as a box and a list show it ("21.12.2026").
    static QString datum(const QDate& d);

    // The text of the PDF file the last print wrote, as pdftotext reads it; empty (and the test
    // failed) when no message named one since the last call.
    QString gedruckt();
    // The last rows of the log book, where a failure's own text goes (for a failure's report).
    QString logbuch();
    // The PDF files printed so far, in order.
    QStringList pdfDateien() const { return m_pdfs; }

    // The stock invariants over the demo client company (units, bins, articles, batches, journal).
    void orakel() { m_bestand.orakel(); }

    shell::frmMDI& haupt() { return *m_haupt; }
    ScriptedDialogs dialogs;

private:
    std::unique_ptr<shell::frmMDI> hauptfenster(Session& s, ScriptedDialogs& d, const QString& ordner);
    QWidget* menueIn(shell::frmMDI& haupt, const QStringList& pfad);

    QTemporaryDir m_heim; // the person's home folder: documents, settings
    QByteArray m_alterHeim;
    std::unique_ptr<shell::frmMDI> m_haupt;
    std::unique_ptr<shell::frmMDI> m_haupt2;
    StockFixture m_bestand { db(), false };
    QStringList m_pdfs;
    int m_gelesen = 0; // messages already searched for printed files
    int m_bild = 0;
};

} // namespace tarvik::test
