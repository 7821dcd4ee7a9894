#pragma once

#include "core/PasswordHash.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "shell/DemoData.h"
#include "shell/login/modLogin.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvik::test {

// A full database with the demo client company and what the log-in needs around it:
//  client 1 "Tarvik Demo Handel GmbH": sites 1 (Zentrallager Hamburg) and 2 (Lager Bremen);
//    languages 1 DE "Deutsch" and 2 GB "English"; persons 1 admin (the demo administrator),
//    2 emuster (Erika Muster) and 3 mgesperrt (locked);
//  client 2 "Zweite Handel AG": site 1 (Werk Süd), language 1 GB "Englisch", person 1 zweiter;
// and a program folder with Initialisierung/ for Login.ini and the settings files.
class ShellDbTest : public DbTest {
protected:
    static inline const QString kAdminPassword = QStringLiteral("Kennwort-1");
    static inline const QString kMusterPassword = QStringLiteral("Geheim-2");

    void SetUp() override
    {
        shell::DemoData::create(db(), kAdminPassword);
        db::UnitOfWork unit(db());
        const auto exec = [&unit](const char* sql, const QVariantList& values) { unit.exec(QString::fromUtf8(sql), values); };
        exec("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (?, ?, ?)", { 1, 2, QStringLiteral("Lager Bremen") });
        // Client company 1 has the languages of the base rows (1 DE Deutsch, 2 GB Englisch, ...).
        const char* person = "INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1, Vorname, LoginName, "
                             "LoginKennwort, SperreJN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        exec(person,
            { 1, 2, 1, QStringLiteral("Muster"), QStringLiteral("Erika"), QStringLiteral("emuster"),
                PasswordHash::hash(kMusterPassword), 0 });
        exec(person,
            { 1, 3, 1, QStringLiteral("Gesperrt"), QStringLiteral("Max"), QStringLiteral("mgesperrt"),
                PasswordHash::hash(QStringLiteral("Geheim-3")), 1 });
        exec("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (?, ?)", { 2, QStringLiteral("Zweite Handel AG") });
        exec("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (?, ?, ?)", { 2, 1, QStringLiteral("Werk Süd") });
        exec("INSERT INTO Sprachen (Mandant, SpracheID, SprachKuerzel, Sprache) VALUES (?, ?, ?, ?)",
            { 2, 1, QStringLiteral("GB"), QStringLiteral("Englisch") });
        exec(person,
            { 2, 1, 1, QStringLiteral("Nutzer"), QStringLiteral("Zweiter"), QStringLiteral("zweiter"),
                PasswordHash::hash(QStringLiteral("Geheim-4")), 0 });
        unit.commit();

        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("Initialisierung"));
        session.objConnection = database.shared();
        session.strSprache = QStringLiteral("DE");
        session.strProgrammPfad = folder.path();
        session.strSetupPfad = QDir(folder.path()).filePath(QStringLiteral("Initialisierung/Setup.ini"));
        session.strConnectionString
            = QStringLiteral("FILE NAME=") + QDir(folder.path()).filePath(QStringLiteral("Initialisierung/connect.udl;"));
    }

    // The session as after the administrator's log-in to client 1, site 1, on "PC-Test".
    void logInAdmin()
    {
        session.lngMandant = 1;
        session.lngStandort = 1;
        session.lngPersonalID = 1;
        session.strAnwender = QStringLiteral("admin");
        session.strComputer = QStringLiteral("PC-Test");
        session.lngLoginNr = shell::modLogin::Anmelden(db(), 1, 1, session.strComputer);
        session.anmeldungMerken(shell::modLogin::KennwortGeprueft(db(), 1, 1, kAdminPassword).value().kennwortHash);
    }

    QString initFile(const QString& name) const
    {
        return QDir(folder.path()).filePath(QStringLiteral("Initialisierung/") + name);
    }

    qint64 countRows(const QString& sql, const QVariantList& values = {}) { return db().scalar(sql, values).toLongLong(); }

    QTemporaryDir folder;
    Session session;
    ScriptedDialogs dialogs;
};

} // namespace tarvik::test
