#pragma once

#include "core/PasswordHash.h"
#include "partners/PartnerFixture.h"
#include "partners/organisation/frmFirmenstamm.h"

#include <QTest>

namespace tarvik::test {

// The organisation windows on a fresh database: client company 1 (the session's) with site 1,
// and the installation's ranges past the numbers the fixture uses. Every window lives in
// `opened` (the window registry of the test); `window` points at the one being driven.
class OrganisationTest : public PartnerTest {
protected:
    OrganisationTest()
    {
        exec(QStringLiteral("DELETE FROM Mandantenstamm WHERE Mandant = 2"));
        exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 1, 'Zentrale')"));
        setRange(QStringLiteral("manda"), 1, 0);
        setRange(QStringLiteral("stand"), 1, 1);
        // The session's person is an administrator (the menu-rights editor enabled), who may
        // set the passwords of others.
        exec(QStringLiteral(
            "INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1) VALUES (1, 990, 1, 'Verwaltung')"));
        exec(QStringLiteral(
            "INSERT INTO MenuePersonal (Mandant, PersonalID, keyName, AktiviertJN) VALUES (1, 990, 'keyMenueRechte', 1)"));
        session.lngPersonalID = 990;
    }
    ~OrganisationTest() override { (void)window.release(); }

    // Makes the window the one the helpers drive.
    services::frame::MaintenanceWindow& zu(const QString& name)
    {
        (void)window.release();
        window.reset(opened.at(name).get());
        return *window;
    }
    // Opens a window from the menu (the session's client company).
    services::frame::MaintenanceWindow& menue(const QString& name, bool anlegen)
    {
        services::frame::MaintenanceWindow* w = verzeichnis().open(name);
        w->Aufruf(anlegen);
        return zu(name);
    }
    partners::organisation::frmFirmenstamm& firma()
    {
        return *dynamic_cast<partners::organisation::frmFirmenstamm*>(opened.at(QStringLiteral("frmFirmenstamm")).get());
    }

    // Chooses the first row of a combo (a postcode row is added when the country has none).
    void erste(const char* name)
    {
        ui::LookupCombo* k = combo(QString::fromLatin1(name));
        ASSERT_NE(k, nullptr) << name;
        if (k->rowCount() == 0 && QString::fromLatin1(name) == QLatin1String("cmbPLZ"))
            k->addRow({ QStringLiteral("20457"), QStringLiteral("Hamburg") });
        ASSERT_GT(k->rowCount(), 0) << name << " has no rows";
        k->setListIndex(0);
    }
    void texte(std::initializer_list<std::pair<const char*, const char*>> werte)
    {
        for (const auto& [n, v] : werte)
            type(QString::fromLatin1(n), QString::fromUtf8(v));
    }
    // The mandatory fields of the client-company window, the site and the address windows.
    void firmenfelder(const char* name)
    {
        texte({ { "txtDaten(2)", name }, { "txtDaten(3)", "GmbH" }, { "txtDaten(4)", "Kai 1" }, { "txtDaten(5)", "Hamburg" },
            { "txtDaten(7)", "040 1" } });
        for (const char* c : { "cmbAnreden", "cmbLaender", "cmbPLZ", "cmbSprache", "cmbWahrung", "cmbBrancheID" })
            erste(c);
    }
    void anschrift(const char* name)
    {
        texte({ { "txtDaten(2)", name }, { "txtDaten(3)", "Lager" }, { "txtDaten(4)", "Weg 2" }, { "txtDaten(5)", "Hamburg" },
            { "txtDaten(7)", "040 2" } });
        erste("cmbLaender");
        erste("cmbPLZ");
    }
    void personenfelder(const char* name, const char* login, const char* kennwort)
    {
        texte({ { "txtDaten(2)", name }, { "txtDaten(3)", "Erika" }, { "txtDaten(4)", "Weg 3" }, { "txtDaten(5)", "Hamburg" },
            { "txtDaten(11)", login }, { "txtDaten(12)", kennwort } });
        for (const char* c : { "cmbStandorte", "cmbPersonalgruppen", "cmbSprache", "cmbAbteilungen", "cmbLaender", "cmbPLZ" })
            erste(c);
    }
    void klick(const char* knopf)
    {
        QTest::mouseClick(window->control<ui::CommandButton>(QString::fromLatin1(knopf)), Qt::LeftButton);
    }
    // A site of a client company, straight into the table.
    void standort(qint32 mandant, qint32 id, const char* name)
    {
        exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (?, ?, ?)"),
            { mandant, id, QString::fromUtf8(name) });
    }
    void mandant(qint32 m, const char* name)
    {
        exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (?, ?)"), { m, QString::fromUtf8(name) });
    }
    qint64 zahl(const QString& sql, const QVariantList& p = {}) { return value(sql, p).toLongLong(); }
};

} // namespace tarvik::test
