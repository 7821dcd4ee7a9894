#pragma once

#include "core/Session.h"
#include "db/Database.h"
#include "db/UnitOfWork.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QVariantList>

namespace tarvik::test {

// A database, a session of client company 1 in German, and the scripted dialogs.
class ServiceTest : public DbTest {
protected:
    ServiceTest()
    {
        session.lngMandant = 1;
        session.lngStandort = 1;
        session.strSprache = QStringLiteral("DE");
        session.strCountry = QStringLiteral("0");
        session.strCharset = QStringLiteral("0");
        session.strAnwender = QStringLiteral("mueller");
        session.strComputer = QStringLiteral("LAGER-PC");
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        db::UnitOfWork unit(db());
        unit.exec(sql, params);
        unit.commit();
    }

    // The row of the session's client company, as the demo's (tabrix demo) is named, unless the
    // test has one already: numbers are drawn only for a client company that exists.
    void mandantAnlegen(qint32 mandant = 1)
    {
        exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) SELECT ?, 'Tarvik Demo Handel GmbH' WHERE NOT EXISTS "
                            "(SELECT 1 FROM Mandantenstamm WHERE Mandant = ?)"),
            { mandant, mandant });
    }

    // Puts a message row in place of whatever the base rows hold for that number.
    void message(qint32 nummer, const QVariant& de, const QVariant& gb, const QVariant& fr = {})
    {
        exec(QStringLiteral("DELETE FROM Meldungen WHERE Nummer = ?"), { nummer });
        exec(QStringLiteral("INSERT INTO Meldungen (Nummer, DE, GB, FR) VALUES (?, ?, ?, ?)"), { nummer, de, gb, fr });
    }

    Session session;
    ScriptedDialogs dialogs;
};

} // namespace tarvik::test
