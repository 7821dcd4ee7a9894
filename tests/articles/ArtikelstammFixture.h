/*
 * Gives tests an article window on a test database, with helpers to work its controls and to read
 * back what was stored. A test usually adds rows with artikel, calls open, fills fields through
 * type, choose and tick, starts an action with run and then checks the tables with wert, zeilen or
 * logbuch. The helpers that touch controls go through `window`, so open has to come before them;
 * those that only use SQL work without it. Calls for documentation and label previews end in lists
 * that the test can inspect.
 */
#pragma once

#include "articles/artikelstamm/frmArtikelstamm.h"
#include "db/Database.h"
#include "services/ServiceTest.h"
#include "services/frame/WindowContext.h"
#include "services/modLogbuch.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace tarvik::test {

// The article window on a fresh database (both engines), driven as a person drives it.
class ArtikelstammTest : public ServiceTest {
protected:
    // Client 1 is the one that artikel and wert take by default and that zeilen counts for, so its
    // row is there before a test starts.
    ArtikelstammTest()
    {
        session.objConnection = database.shared();
        exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Tarvik Testhandel GmbH')"));
    }

    // Can be called again within a test to get a new window; the reference returned by an earlier
    // call is then dead. The lists `documented` and `etiketten` are not emptied and go on growing.
    articles::artikelstamm::frmArtikelstamm& open(bool anlegen, bool gruende = false)
    {
        // Destroys the old window first; the assignment alone would build the new one while the
        // old one still lives.
        window.reset();
        window
            = std::make_unique<articles::artikelstamm::frmArtikelstamm>(services::frame::WindowContext { session, dialogs, search,
                [this](QWidget&, const QString& tab) {
                    documented.append(tab);
                    // Read at the time of the call, so a test can change the answer after open.
                    return dokumentationGeschrieben;
                },
                nullptr });
        window->etikettVorschau = [this](const db::RowSet& rows) { etiketten.append(rows); };
        window->Aufruf(anlegen);
        // Set after Aufruf, so the test's choice holds whatever the opening did to the flag.
        window->bolAenderungsgrundAngeben = gruende;
        // Drops what the dialogs gathered during opening, so that a test sees only what its own
        // steps cause.
        dialogs.clear();
        return *window;
    }

    // EXPECT_NE reports a missing control by name but does not end the test, and null is returned.
    // ASSERT_NE cannot stand here, as it needs a function returning void.
    template <class T = QWidget> T* ctl(const QString& name) const
    {
        T* w = window->control<T>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void type(const QString& control, const QString& text)
    {
        auto* box = ctl<ui::TextBox>(control);
        box->setText(text);
    }
    QString text(const QString& control) const { return ctl<ui::TextBase>(control)->text(); }
    void choose(const QString& combo, const QVariant& value, bool click = true)
    {
        auto* box = ctl<ui::LookupCombo>(combo);
        box->setValue(value);
        // The signal is sent by hand, to run what hangs on a person's choice; with click = false
        // only the value is set.
        if (click)
            Q_EMIT box->clicked();
    }
    void tick(const QString& box, bool on)
    {
        auto* check = ctl<ui::CheckBox>(box);
        // Clicks only when the state differs, so asking twice for the same state does not flip the
        // box back. A value other than 1 counts as off.
        if ((check->value() == 1) != on)
            check->click();
    }
    void tab(int index) { ctl<ui::TabControl>(QStringLiteral("SSTab"))->setCurrentIndex(index); }
    void run(const char* id) { window->Ausfuehren(QString::fromLatin1(id)); }

    // The seven fields every main-row save needs.
    void hauptfelder(const QString& nr, const QString& name = QStringLiteral("Artikel"))
    {
        type(QStringLiteral("txtArtikel(0)"), nr);
        type(QStringLiteral("txtArtikel(1)"), name);
        type(QStringLiteral("txtArtikel(8)"), QStringLiteral("9,95"));
        // The codes 2, 1, 1, 1 are the same as those artikel writes into its rows.
        choose(QStringLiteral("cmbMengeneinheit"), 2);
        choose(QStringLiteral("cmbUSTSchluessel"), 1);
        choose(QStringLiteral("cmbPreiseinheit"), 1);
        choose(QStringLiteral("cmbWahrung"), 1);
    }

    // Writes the row straight to the database, past the window and its checks.
    void artikel(const QString& nr, int mandant = 1, const QString& flags = {})
    {
        if (mandant != 1) // another client company without code tables
            exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (?, ?, 'fremd')"),
                { mandant, nr });
        else
            exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, MengeneinheitID, USTID, "
                                "WaehrungsID, PreiseinheitID, Standardpreis) VALUES (?, ?, ?, 2, 1, 1, 1, 5)"),
                { mandant, nr, QString(QStringLiteral("Artikel ") + nr) });
        // `flags` is the text of a SET list, such as "Standardpreis = 7", and goes into the
        // statement unquoted.
        if (!flags.isEmpty())
            exec(QStringLiteral("UPDATE Artikelstamm SET ") + flags + QStringLiteral(" WHERE Mandant = ? AND ArtikelNr = ?"),
                { mandant, nr });
    }

    QVariant wert(const QString& table, const QString& nr, const QString& column, int mandant = 1)
    {
        // Table and column are put into the text because a placeholder can only stand for a value.
        return db().scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE Mandant = ? AND ArtikelNr = ?").arg(column, table), { mandant, nr });
    }
    // A null or non-numeric result reads as 0, as toLongLong gives it.
    qint64 zahl(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toLongLong(); }
    qint64 zeilen(const QString& table, const QString& nr)
    {
        return zahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant = 1 AND ArtikelNr = ?").arg(table), { nr });
    }
    // Counts the whole table, so a test compares the number before and after its step.
    qint64 logbuch() { return zahl(QStringLiteral("SELECT COUNT(*) FROM Logbuch")); }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }

    ScriptedSearch search;
    std::unique_ptr<articles::artikelstamm::frmArtikelstamm> window;
    // The tab names handed to the documentation callback, in the order of the calls.
    QStringList documented;
    bool dokumentationGeschrieben = true; // what the documentation callback answers
    // One entry for each call of the label preview.
    QList<db::RowSet> etiketten;
};

} // namespace tarvik::test
