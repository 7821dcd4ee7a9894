/*
 * Prepares the client companies and the window registry that tests of the partner windows run on,
 * and offers helpers that insert rows and fill in forms. The constructor copies the window list
 * into `entries`; verzeichnis() builds windows from it on request and keeps them in `opened`.
 * open() builds the window under test separately and hands it to show(). The form helpers work on
 * `window`, so a window has to be shown before they are called.
 */
#pragma once

#include "codetables/CodeTableFixture.h"
#include "partners/Windows.h"
#include "ui/ListView.h"

#include <QHash>

namespace tarvik::test {

// The partner windows on a fresh database, with a window registry of their own: a window that
// opens another one (a customer its contacts) gets it from here, and the test can look at it.
class PartnerTest : public CodeTableTest {
protected:
    // A client company that is already there is left alone: the number is bound twice, as the new
    // value and for the NOT EXISTS check.
    PartnerTest()
    {
        for (const services::frame::WindowEntry& e : partners::windows())
            entries.insert(e.name, e);
        // two client companies, a country and its postcodes
        for (int m : { 1, 2 })
            exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) SELECT ?, 'Firma' WHERE NOT EXISTS "
                                "(SELECT 1 FROM Mandantenstamm WHERE Mandant = ?)"),
                { m, m });
    }

    // The functions returned capture this fixture, so they must not outlive it. Asking for the
    // same name twice gives the same window.
    services::frame::WindowDirectory verzeichnis()
    {
        return { [this](const QString& n) { return entries.contains(n); },
            [this](const QString& n) -> services::frame::MaintenanceWindow* {
                // Comes before opened[n], which would otherwise leave an empty entry for an
                // unknown name.
                if (!entries.contains(n))
                    return nullptr;
                // A reference into a std::map stays valid when entries are added, even if building
                // this window opens others.
                auto& w = opened[n];
                if (!w) {
                    w.reset(entries.value(n).create(context()));
                    w->setWindowDirectory(verzeichnis());
                }
                return w.get();
            },
            {} };
    }

    // Makes and opens a window by name.
    services::frame::MaintenanceWindow& open(const QString& name, bool anlegen)
    {
        services::frame::MaintenanceWindow* w = entries.value(name).create(context());
        // Set before the window is shown, so that it can already find the windows it opens.
        w->setWindowDirectory(verzeichnis());
        return show(w, name, anlegen);
    }
    void run(const char* id) { ASSERT_TRUE(window->Ausfuehren(QString::fromLatin1(id))) << id; }
    QVariant value(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    QString meldung(qint32 n) { return services::modLogbuch::Meldung(session, db(), n); }

    // A customer row with what the table requires.
    void kunde(qint32 mandant, qint32 id, const char* name)
    {
        // The customer's number also goes in as text for both debtor columns: 100 becomes '100'
        // twice.
        exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1, PLZ, ORT, DebitorFibu, Rechnungsdebitor) "
                            "VALUES (?, ?, ?, '10115', 'Berlin', ?, ?)"),
            { mandant, id, QString::fromUtf8(name), QString::number(id), QString::number(id) });
    }
    void lieferant(qint32 mandant, const char* id, const char* name)
    {
        exec(QStringLiteral("INSERT INTO Lieferanten (Mandant, LieferantID, Name1) VALUES (?, ?, ?)"),
            { mandant, QString::fromLatin1(id), QString::fromUtf8(name) });
    }
    // Fills the customer window's mandatory fields with a valid customer.
    void kundenfelder()
    {
        for (auto [n, v] : { std::pair { "txtDaten(2)", "Muster AG" }, { "txtDaten(3)", "Zentrale" },
                 { "txtDaten(4)", "Hauptstr. 1" }, { "txtDaten(5)", "Berlin" }, { "txtDaten(7)", "030 123" } })
            type(QString::fromLatin1(n), QString::fromUtf8(v));
        for (const char* c : { "cmbLaender", "cmbPLZ", "cmbZahlungsarten", "cmbAnreden", "cmbZahlungsbedingungen" }) {
            ui::LookupCombo* k = combo(QString::fromLatin1(c));
            ASSERT_NE(k, nullptr) << c;
            // Only the postcode list may be empty and gets a row here; any other empty list fails
            // by name.
            if (QString::fromLatin1(c) == QLatin1String("cmbPLZ") && k->rowCount() == 0)
                k->addRow({ QStringLiteral("10115"), QStringLiteral("Berlin") });
            ASSERT_GT(k->rowCount(), 0) << c << " has no rows";
            k->setListIndex(0);
        }
    }
    // The supplier window's mandatory fields.
    void lieferantenfelder()
    {
        for (auto [n, v] : { std::pair { "txtDaten(2)", "Lieferant" }, { "txtDaten(3)", "Werk" }, { "txtDaten(4)", "Weg 2" },
                 { "txtDaten(5)", "Berlin" }, { "txtDaten(7)", "030 9" }, { "txtDaten(17)", "1" } })
            type(QString::fromLatin1(n), QString::fromUtf8(v));
        for (const char* c : { "cmbAnreden", "cmbSprache", "cmbLaender", "cmbPLZ", "cmbVersandarten", "cmbZahlungsarten",
                 "cmbWahrung", "cmbZahlungsbedingungen", "cmbLieferbedingungen" }) {
            ui::LookupCombo* k = combo(QString::fromLatin1(c));
            ASSERT_NE(k, nullptr) << c;
            // Unlike for the customer, every empty list gets a made-up row.
            if (k->rowCount() == 0)
                k->addRow({ QStringLiteral("1"), QStringLiteral("x") });
            k->setListIndex(0);
        }
    }
    ui::ListView* list(const char* name) { return window->control<ui::ListView>(QString::fromLatin1(name)); }

    QHash<QString, services::frame::WindowEntry> entries;
    std::map<QString, std::unique_ptr<services::frame::MaintenanceWindow>> opened;
};

} // namespace tarvik::test
