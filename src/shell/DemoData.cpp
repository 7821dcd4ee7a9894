#include "shell/DemoData.h"

#include "core/PasswordHash.h"
#include "db/Database.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"
#include "shell/menu/MenuRows.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace tarvik::shell::DemoData {

QString generatePassword()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString pw;
    for (int i = 0; i < 16; ++i)
        pw += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return pw;
}

Result create(db::Database& database, const QString& password)
{
    Result r{false, kMandant, kStandort, kPersonalID, QStringLiteral("admin")};
    if (!db::values::isNull(database.scalar(QStringLiteral("SELECT 1 FROM Mandantenstamm WHERE Mandant = ?"), {kMandant})))
        return r;

    const QDateTime now = QDateTime::currentDateTime();
    const QString by = QStringLiteral("tabrix");
    db::UnitOfWork unit(database);
    unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, DatumAnlage, Anwender, Name1, Namenszusatz, Strasse, PLZ, ORT, "
                             "Telefon1, Email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {kMandant, now, by, QStringLiteral("Tarvik Demo Handel GmbH"), QStringLiteral("Chemikalien und Gefahrgut"),
               QStringLiteral("Hafenstraße 12"), QStringLiteral("20457"), QStringLiteral("Hamburg"),
               QStringLiteral("040 1234560"), QStringLiteral("info@tarvik-demo.example")});
    unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, DatumAnlage, Anwender, Name1, Strasse, PLZ, ORT) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {kMandant, kStandort, now, by, QStringLiteral("Zentrallager Hamburg"), QStringLiteral("Hafenstraße 12"),
               QStringLiteral("20457"), QStringLiteral("Hamburg")});
    unit.exec(QStringLiteral("INSERT INTO Personalstamm (Mandant, PersonalID, DatumAnlage, Anwender, StandortID, Name1, Vorname, "
                             "LoginName, LoginKennwort) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {kMandant, kPersonalID, now, by, kStandort, QStringLiteral("Administrator"), QStringLiteral("System"),
               r.loginName, PasswordHash::hash(password)});
    // The rows above took the first numbers of their ranges.
    db::NumberRanges::write(unit, kMandant, QStringLiteral("Manda"), kMandant);
    db::NumberRanges::write(unit, kMandant, QStringLiteral("Stand"), kStandort);
    db::NumberRanges::write(unit, kMandant, QStringLiteral("Perso"), kPersonalID);
    // The administrator gets the menu rows a new person gets, with every key enabled and shown,
    // the administrative tools among them.
    MenuRows::grantAll(database, kMandant, kPersonalID, by);
    unit.commit();
    r.created = true;
    return r;
}

} // namespace tarvik::shell::DemoData
