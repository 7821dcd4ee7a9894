/*
 * Seeds a test database and drives one maintenance window through its named controls. The
 * constructor sets the connection and inserts the rows. A test then builds a window from context()
 * and hands it to take(). The helpers that type, choose, switch tabs or run a function look their
 * control up in that window, so take() has to come first. What the window reports gathers in
 * dialogs and documented, and messages() turns the former into numbers and empties it.
 */
#pragma once

#include "db/Database.h"
#include "db/RowSet.h"
#include "services/ServiceTest.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/WindowContext.h"
#include "services/modLogbuch.h"
#include "support/ScriptedSearch.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace tarvik::test {

// Two client companies, each with two suppliers, two customers and two articles, and one of
// the windows of supplier articles, customer articles, price lists and containers driven as a
// person drives it.
class PartnerTest : public ServiceTest {
protected:
    PartnerTest()
    {
        session.objConnection = database.shared();
        for (int mandant : { 1, 2 }) {
            // A company row already there is kept. The supplier, customer and article keys below
            // repeat under both companies, so a statement that leaves out Mandant touches rows of
            // both.
            if (db::values::isNull(db().scalar(QStringLiteral("SELECT 1 FROM Mandantenstamm WHERE Mandant = ?"), { mandant })))
                exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (?, ?)"),
                    { mandant, QStringLiteral("Firma %1").arg(mandant) });
            for (const char* l : { "L1", "L2" })
                exec(QStringLiteral("INSERT INTO Lieferanten (Mandant, LieferantID, Name1) VALUES (?, ?, ?)"),
                    { mandant, QString::fromLatin1(l), QString(QStringLiteral("Lieferant ") + QString::fromLatin1(l)) });
            for (int k : { 1, 2 })
                exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1) VALUES (?, ?, ?)"),
                    { mandant, k, QStringLiteral("Kunde %1").arg(k) });
            for (const char* a : { "A1", "A2" })
                exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, EinkaufJN, VerkaufJN) "
                                    "VALUES (?, ?, ?, 1, 1)"),
                    { mandant, QString::fromLatin1(a), QString(QStringLiteral("Artikel ") + QString::fromLatin1(a)) });
        }
    }

    services::frame::WindowContext context()
    {
        return { session, dialogs, search,
            [this](QWidget&, const QString& tab) {
                // The callback writes into this fixture, so a window built from the context must
                // not outlive it.
                documented.append(tab);
                return true;
            },
            nullptr };
    }

    template <class W> W& take(W* created)
    {
        // Takes ownership and destroys the window held before, so a reference from an earlier
        // take() is no longer valid.
        window.reset(created);
        return *created;
    }

    ui::TextBase* box(const QString& name)
    {
        auto* b = window->control<ui::TextBase>(name);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing
        // control is recorded and null goes back to the caller.
        EXPECT_NE(b, nullptr) << name.toStdString();
        return b;
    }
    QString text(const QString& name) { return box(name)->text(); }
    void type(const QString& name, const QString& value)
    {
        auto* b = window->control<ui::TextBox>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        b->setText(value);
    }
    ui::LookupCombo* combo(const QString& name) { return window->control<ui::LookupCombo>(name); }
    void choose(const QString& name, const QVariant& value)
    {
        ui::LookupCombo* c = combo(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        c->setValue(value);
        // Catches a value that is in no row of the list. A failed ASSERT leaves this helper but
        // not the calling test.
        ASSERT_TRUE(c->hasValue()) << name.toStdString() << " has no row " << value.toString().toStdString();
    }
    ui::ListView* list(const QString& name) { return window->control<ui::ListView>(name); }
    void tab(const QString& tabControl, int index) { window->control<ui::TabControl>(tabControl)->setCurrentIndex(index); }
    void run(const char* id) { window->Ausfuehren(QString::fromLatin1(id)); }

    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }
    // The texts of the messages shown since the last call, as message numbers where they are one.
    QList<int> messages()
    {
        QList<int> numbers;
        for (const QString& text : dialogs.messages()) {
            // 0 is a real message number, so -1 marks a text that matches none of the listed ones.
            // A new number has to be added to the list below before a test can expect it.
            int found = -1;
            // a refused entry's message follows the field's caption and ": "
            for (int n : { 0, 1, 2, 3, 4, 5, 11, 12, 13, 15, 22, 28, 1801 })
                if (text == meldung(n) || text.endsWith(QStringLiteral(": ") + meldung(n)))
                    found = n;
            numbers.append(found);
        }
        dialogs.clear();
        return numbers;
    }
    qint64 count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toLongLong(); }
    qint64 logRows() { return count(QStringLiteral("SELECT COUNT(*) FROM Logbuch")); }

    ScriptedSearch search;
    QStringList documented;
    // Declared last and so destroyed first, while documented, which the context's callback appends
    // to, still exists.
    std::unique_ptr<services::frame::MaintenanceWindow> window;
};

} // namespace tarvik::test
