#include "partners/DemoPartner.h"

#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"
#include "partners/common/modPartner.h"

namespace tarvik::partners::DemoPartner {

namespace {

struct Adresse {
    const char* name;
    const char* zusatz;
    const char* strasse;
    const char* plz;
    const char* ort;
    const char* telefon;
    const char* email;
};

const Adresse kKunden[] = {
    { "Nordlicht Farben GmbH", "Einkauf", "Kaiserstraße 5", "10115", "Berlin", "030 4455660", "einkauf@nordlicht.example" },
    { "Rheinchemie AG", "Zentrale", "Domplatz 3", "50667", "Köln", "0221 998877", "info@rheinchemie.example" },
    { "Alpen Labor KG", "Labor", "Marienplatz 8", "80331", "München", "089 1234567", "labor@alpenlabor.example" },
};
const Adresse kLieferanten[] = {
    { "Elbe Rohstoffe GmbH", "Vertrieb", "Speicherstadt 2", "20457", "Hamburg", "040 3344550", "vertrieb@elbe.example" },
    { "Main Gebinde AG", "Verkauf", "Zeil 100", "60311", "Frankfurt am Main", "069 7788990", "verkauf@maingebinde.example" },
};
const Adresse kTouren[] = {
    { "Tour Nord", "Hamburg – Bremen", "Hafenstraße 12", "20457", "Hamburg", "040 1234561", "tour-nord@tarvik-demo.example" },
    { "Spedition Schnell GmbH", "Gefahrgut", "Am Güterbahnhof 4", "04109", "Leipzig", "0341 556677", "dispo@schnell.example" },
};
const Adresse kInteressenten[] = {
    { "Weser Lacke GmbH", "", "Am Markt 1", "28195", "Bremen", "0421 112233", "kontakt@weserlacke.example" },
    { "Neckar Reinigung OHG", "", "Königstraße 20", "70173", "Stuttgart", "0711 445566", "info@neckar.example" },
};

QString t(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

void anlegen(db::UnitOfWork& unit, qint32 m, const QDateTime& now, const QString& by)
{
    // tours and carriers (shared by all client companies)
    int tour = 0;
    for (const Adresse& a : kTouren) {
        ++tour;
        unit.exec(
            QStringLiteral("INSERT INTO TourSpeditionen (TourSpeditionID, DatumAnlage, Anwender, AnredeID, Name1, Namenszusatz, "
                           "Strasse, LandID, PLZ, ORT, Telefon, Email) VALUES (?, ?, ?, 3, ?, ?, ?, 1, ?, ?, ?, ?)"),
            { tour, now, by, t(a.name), t(a.zusatz), t(a.strasse), t(a.plz), t(a.ort), t(a.telefon), t(a.email) });
    }
    db::NumberRanges::write(unit, 0, QStringLiteral("TourS"), tour);

    unit.exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, DatumAnlage, Anwender, Name1, Vorname, Strasse, "
                             "LandID, PLZ, ORT, Provisionslauf, Durchwahl, Email) VALUES (?, 1, ?, ?, 'Krüger', 'Jan', "
                             "'Lindenweg 7', 1, '30159', 'Hannover', 2, '0511 909090', 'j.krueger@tarvik-demo.example')"),
        { m, now, by });
    db::NumberRanges::write(unit, m, QStringLiteral("Ausd"), 1);

    int kunde = 0;
    for (const Adresse& a : kKunden) {
        ++kunde;
        const QString nr = QString::number(kunde);
        unit.exec(QStringLiteral(
                      "INSERT INTO Kunden (Mandant, KundenID, DatumAnlage, Anwender, AnredeID, Name1, Namenszusatz, Strasse, "
                      "LandID, PLZ, ORT, Telefon1, Email, ZahlungsartID, ZahlungsbedingungID, TourSpeditionID, "
                      "AussendienstID, UmsatzSteuerJN, DebitorFibu, Rechnungsdebitor, ABCKey, VKPreis) "
                      "VALUES (?, ?, ?, ?, 3, ?, ?, ?, 1, ?, ?, ?, ?, 1, 1, ?, 1, 1, ?, ?, ?, 0)"),
            { m, kunde, now, by, t(a.name), t(a.zusatz), t(a.strasse), t(a.plz), t(a.ort), t(a.telefon), t(a.email),
                (kunde % 2) + 1, nr, nr, kunde - 1 });
        unit.exec(QStringLiteral(
                      "INSERT INTO AnsprechpartnerKunde (Mandant, AnsprechpartnerID, KundenID, DatumAnlage, Anwender, Name1, "
                      "Telefon, Email) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { m, kunde, kunde, now, by, QStringLiteral("Frau Schmidt"), t(a.telefon), t(a.email) });
        unit.exec(
            QStringLiteral(
                "INSERT INTO KundenLieferadressen (Mandant, LieferadressID, KundenID, DatumAnlage, Anwender, Name1, "
                "Namenszusatz, Strasse, LandID, PLZ, ORT, Telefon1) VALUES (?, ?, ?, ?, ?, ?, 'Warenannahme', ?, 1, ?, ?, ?)"),
            { m, kunde, kunde, now, by, t(a.name), t(a.strasse), t(a.plz), t(a.ort), t(a.telefon) });
        unit.exec(QStringLiteral(
                      "INSERT INTO Bankenstamm (Mandant, BankID, ID, Art, DatumAnlage, Anwender, LandID, BLZ, BankName, BIC, "
                      "Konto, Kontoinhaber, IBAN) VALUES (?, ?, ?, 'K', ?, ?, 1, '10070000', 'Deutsche Bank Berlin', "
                      "'DEUTDEBBXXX', ?, ?, ?)"),
            { m, kunde, kunde, now, by, QString::number(4711000 + kunde), t(a.name),
                modPartner::DeutscheIBAN(QStringLiteral("DE"), QStringLiteral("10070000"), QString::number(4711000 + kunde))
                    .value_or(QString()) });
    }
    unit.exec(
        QStringLiteral(
            "INSERT INTO Aussendienststaffel (Mandant, AussendienstID, KundenID, AbUmsatz, DatumAnlage, Anwender, "
            "ProvisionsSatz, BruttoJN, NettoJN) VALUES (?, 1, 1, '0', ?, ?, '2', 0, 1), (?, 1, 1, '10000', ?, ?, '3.5', 0, 1)"),
        { m, now, by, m, now, by });
    db::NumberRanges::write(unit, m, QStringLiteral("Kund"), kunde);
    db::NumberRanges::write(unit, m, QStringLiteral("AnSK"), kunde);
    db::NumberRanges::write(unit, m, QStringLiteral("KdLa"), kunde);

    int lieferant = 0;
    for (const Adresse& a : kLieferanten) {
        ++lieferant;
        const QString id = QString::number(70000 + lieferant);
        unit.exec(QStringLiteral(
                      "INSERT INTO Lieferanten (Mandant, LieferantID, DatumAnlage, Anwender, AnredeID, Name1, Namenszusatz, "
                      "Strasse, LandID, PLZ, ORT, Telefon1, Email, ZahlungsartID, ZahlungsbedingungID, AnzahlBestellung, "
                      "DokumentenCode, KreditorFibu, RechnungsKreditor, ABCKey) VALUES (?, ?, ?, ?, 3, ?, ?, ?, 1, ?, ?, ?, ?, "
                      "1, 1, 1, '1', ?, ?, 0)"),
            { m, id, now, by, t(a.name), t(a.zusatz), t(a.strasse), t(a.plz), t(a.ort), t(a.telefon), t(a.email), id, id });
        unit.exec(QStringLiteral(
                      "INSERT INTO AnsprechpartnerLieferant (Mandant, AnsprechpartnerID, LieferantID, DatumAnlage, Anwender, "
                      "Name1, Telefon, Email) VALUES (?, ?, ?, ?, ?, 'Herr Wagner', ?, ?)"),
            { m, lieferant, id, now, by, t(a.telefon), t(a.email) });
    }
    db::NumberRanges::write(unit, m, QStringLiteral("AnLi"), lieferant);
    db::NumberRanges::write(unit, m, QStringLiteral("Bank"), kunde);

    int interessent = 0;
    for (const Adresse& a : kInteressenten) {
        ++interessent;
        unit.exec(QStringLiteral("INSERT INTO Interessenten (Mandant, InteressentenID, DatumAnlage, Anwender, AnredeID, Name1, "
                                 "Namenszusatz, Strasse, LandID, PLZ, ORT, Telefon1, Email, ZahlungsartID, ZahlungsbedingungID, "
                                 "LieferbedingungID, UebergabeFibuJN, UmsatzSteuerJN, DebitorFibu, Rechnungsdebitor) "
                                 "VALUES (?, ?, ?, ?, 3, ?, ?, ?, 1, ?, ?, ?, ?, 1, 1, 1, 1, 1, ?, ?)"),
            { m, interessent, now, by, t(a.name), t(a.zusatz), t(a.strasse), t(a.plz), t(a.ort), t(a.telefon), t(a.email),
                QString::number(interessent), QString::number(interessent) });
    }
    db::NumberRanges::write(unit, m, QStringLiteral("Inter"), interessent);
}

} // namespace tarvik::partners::DemoPartner
