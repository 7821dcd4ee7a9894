#include "articles/artikelstamm/modArtikelstamm.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "services/modTextkonvertierung.h"

namespace tarvik::articles::modArtikelstamm {

namespace {

// How a column's value comes from its box.
enum class Quelle {
    Wahl, // a combo's value as a key (Null when none)
    WahlText, // a combo's value as text (Null when none)
    NaturalArtikel, // a combo's value as text, the empty text when none
    Haken, // a check box: 1 or 0
    Zahl, // a number box (empty: `leer`)
    Datenbanktext, // a text box through the database text conversion, never Null
    Text, // a text box as it stands, never Null
};
enum class Leer { Null, Null0, Eins };

struct Spalte {
    const char* spalte;
    const char* feld;
    Quelle quelle;
    Leer leer = Leer::Null;
};

// The columns of each tab's save, in the order they are written.
QList<Spalte> spalten(int tab)
{
    using Q = Quelle;
    switch (tab) {
    case 1:
        return { { "SpracheID", "cmbSprache", Q::Wahl }, { "FremdBezKurz", "txtArtikelSpracheKurz", Q::Datenbanktext },
            { "FremdBezLang", "txtArtikelSpracheLang", Q::Datenbanktext } };
    case 2:
        return { { "EinkaufskontoID", "cmbEinkaufskonto", Q::Wahl }, { "LieferantID", "cmbLieferanten", Q::WahlText },
            { "LagerID", "cmbWELager", Q::Wahl }, { "WarenpruefungJN", "chkWarenPruefungJN", Q::Haken },
            { "WarenklasseID", "cmbWarenklasse", Q::Wahl }, { "WarenhauptgruppeID", "cmbWarenhauptgruppe", Q::Wahl },
            { "WarenuntergruppeID", "cmbWarenuntergruppe", Q::Wahl },
            { "Unterlieferung", "txtAnkommendeWare(0)", Q::Zahl, Leer::Null0 },
            { "Ueberlieferung", "txtAnkommendeWare(1)", Q::Zahl, Leer::Null0 } };
    case 3:
        return { { "KostentraegerID", "cmbKostentraeger", Q::Wahl }, { "KostenstelleID", "cmbKostenstelle", Q::Wahl },
            { "ErloeskontoID", "cmbErloeskonto", Q::Wahl }, { "ProvisionsfaehigJN", "chkProvisionJN", Q::Haken },
            { "StatistikJN", "chkStatistikJN", Q::Haken }, { "BonusJN", "chkBonusJN", Q::Haken },
            { "NaturalrabattJN", "chkNaturalrabattJN", Q::Haken }, { "MusterJN", "chkMusterJN", Q::Haken },
            { "GebindeID", "cmbGebinde", Q::Wahl }, { "VerkaufsgruppeID", "cmbVerkaufsgruppeID", Q::Wahl },
            { "Verpackungseinheit", "txtVerpackungsEinheit", Q::Zahl, Leer::Eins },
            { "VKPreisAbWerk", "txtVKPreis(0)", Q::Zahl, Leer::Null0 },
            { "VKPreisFreiHaus", "txtVKPreis(1)", Q::Zahl, Leer::Null0 }, { "VKPreis1", "txtVKPreis(2)", Q::Zahl, Leer::Null0 },
            { "VKPreis2", "txtVKPreis(3)", Q::Zahl, Leer::Null0 }, { "VKPreis3", "txtVKPreis(4)", Q::Zahl, Leer::Null0 },
            { "VKPreis4", "txtVKPreis(5)", Q::Zahl, Leer::Null0 },
            { "NaturalArtikelNr", "cmbNaturalarabattArtikel", Q::NaturalArtikel }, { "NaturalAbMenge", "txtNatural(1)", Q::Zahl },
            { "Naturalmenge", "txtNatural(2)", Q::Zahl }, { "NaturalPreis", "txtNatural(3)", Q::Zahl } };
    case 4:
        return { { "ChargeJN", "chkChargenfuehrung", Q::Haken }, { "ChargenschluesselID", "cmbChargenschluessel", Q::Wahl },
            { "StandortID", "cmbStandorte", Q::Wahl }, { "LagerID", "cmbLager", Q::Wahl },
            { "LagerbereichID", "cmbLagerbereiche", Q::Wahl }, { "DispoJN", "chkDispoJN", Q::Haken },
            { "DispositionsschluesselID", "cmbDisposchluessel", Q::Wahl },
            { "Mindestbestand", "txtLagerbestand(0)", Q::Zahl, Leer::Null0 },
            { "Maximalbestand", "txtLagerbestand(1)", Q::Zahl, Leer::Null0 },
            { "Meldebestand", "txtLagerbestand(2)", Q::Zahl, Leer::Null0 }, { "LagerklasseID", "cmbLagerklasse", Q::Wahl },
            { "LagerhauptgruppeID", "cmbLagerHauptgruppe", Q::Wahl }, { "LageruntergruppeID", "cmbLageruntergruppe", Q::Wahl } };
    case 5:
        return { { "VerpackungsID", "cmbVerpackungsartID", Q::Wahl }, { "PackmittelID", "cmbPackmittelID", Q::Wahl },
            { "MengeProVerpackung", "txtStapelgewicht(0)", Q::Zahl },
            { "GesamtgewichtVerpackung", "txtStapelgewicht(1)", Q::Zahl }, { "AnzahlLagen", "txtStapelgewicht(2)", Q::Zahl },
            { "MengeProLage", "txtStapelgewicht(3)", Q::Zahl }, { "MengeProPackmittel", "txtStapelgewicht(4)", Q::Zahl },
            { "GesamtgewichtPackmittel", "txtStapelgewicht(5)", Q::Zahl } };
    case 6:
        return { { "GGVSID", "cmbGGVSID", Q::Wahl }, { "SondervorschrifID", "cmbSondervorschriftID", Q::Wahl },
            { "GefahrstoffkennzeichenID", "cmbGefahrstoffkennzeichenID", Q::Wahl },
            { "GefahrzettelID", "cmbGefahrgutkennzeichenID", Q::Wahl }, { "Satzbau", "txtGGVSSatzaufbau", Q::Text } };
    default:
        return {};
    }
}

QVariant leerWert(Leer leer)
{
    switch (leer) {
    case Leer::Null0:
        return 0;
    case Leer::Eins:
        return 1;
    case Leer::Null:
        break;
    }
    return {};
}

QStringList namen(std::initializer_list<const char*> liste)
{
    QStringList l;
    for (const char* n : liste)
        l.append(QString::fromLatin1(n));
    return l;
}

} // namespace

QString Zahltext(const QVariant& value, const QString& wennNull)
{
    const std::optional<Decimal> d = Decimal::fromVariant(value);
    return d ? d->toGerman() : wennNull;
}

QString Betragtext(const QVariant& value)
{
    const std::optional<Decimal> d = Decimal::fromVariant(value);
    return d ? d->toString(Notation::German, 2, Rounding::HalfAwayFromZero, true) : QString();
}

QVariant Schluessel(const QString& text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok && QString::number(n) == text)
        return n;
    return text;
}

db::RowSet Laden(const Session& session, db::Database& db, const QString& prozedur, const QString& artikelNr)
{
    return db.call(prozedur, { { QStringLiteral("Mandant"), session.lngMandant }, { QStringLiteral("ArtikelNr"), artikelNr } });
}

QList<Listenzeile> Sprachzeilen(const Session& session, db::Database& db, const QString& artikelNr)
{
    QList<Listenzeile> zeilen;
    for (const db::Row r : Laden(session, db, QStringLiteral("zrp_Artikelsprache"), artikelNr)) {
        const QString id = r.text(QStringLiteral("SpracheID"));
        zeilen.append({ { id, services::modSprache::FeldText(session, r.value(QStringLiteral("Sprache"))),
                            services::modSprache::FeldText(session, r.value(QStringLiteral("FremdBezKurz"))),
                            services::modSprache::FeldText(session, r.value(QStringLiteral("FremdBezLang"))) },
            id });
    }
    return zeilen;
}

QList<Listenzeile> Preiszeilen(const Session& session, db::Database& db, const QString& artikelNr)
{
    QList<Listenzeile> zeilen;
    for (const db::Row r : Laden(session, db, QStringLiteral("zrp_ArtikelstammPreislisten"), artikelNr)) {
        zeilen.append({ { r.text(QStringLiteral("PreislisteID")), Zahltext(r.value(QStringLiteral("AbMenge"))),
                            Zahltext(r.value(QStringLiteral("BisMenge"))), Zahltext(r.value(QStringLiteral("Preis"))),
                            Zahltext(r.value(QStringLiteral("Rabatt"))),
                            r.boolean(QStringLiteral("NaturalJN")) ? QStringLiteral("X") : QString(),
                            r.boolean(QStringLiteral("SperreJN")) ? QStringLiteral("X") : QString() },
            QString() });
    }
    return zeilen;
}

QStringList Eingabefelder(int tab)
{
    QStringList felder;
    for (const Spalte& s : spalten(tab))
        felder.append(QString::fromLatin1(s.feld));
    return felder;
}

modArtikelSatelliten::Werte Werte(const Session& session, int tab, const Eingaben& eingaben, QString& unlesbar)
{
    unlesbar.clear();
    modArtikelSatelliten::Werte werte;
    for (const Spalte& s : spalten(tab)) {
        const QString feld = QString::fromLatin1(s.feld);
        const QString inhalt = eingaben.value(feld);
        QVariant wert;
        switch (s.quelle) {
        case Quelle::Wahl:
            if (!inhalt.isEmpty())
                wert = Schluessel(inhalt);
            break;
        case Quelle::WahlText:
            if (!inhalt.isEmpty())
                wert = inhalt;
            break;
        case Quelle::NaturalArtikel:
            wert = inhalt.isEmpty() ? QStringLiteral("") : inhalt;
            break;
        case Quelle::Haken:
            wert = inhalt == QLatin1String("1") ? 1 : 0;
            break;
        case Quelle::Zahl: {
            const QString t = inhalt.trimmed();
            if (t.isEmpty()) {
                wert = leerWert(s.leer);
                break;
            }
            // A text that is no number stops the save; the first such box is named.
            if (const std::optional<Decimal> d = Decimal::parse(t))
                wert = d->toVariant(); // bound exactly, never through double
            else if (unlesbar.isEmpty())
                unlesbar = feld;
            break;
        }
        case Quelle::Datenbanktext:
            wert = QString(u"" + services::modSprache::TextZuDatenbank(session, inhalt));
            break;
        case Quelle::Text:
            wert = QString(u"" + inhalt);
            break;
        }
        werte.append({ QString::fromLatin1(s.spalte), wert });
    }
    return werte;
}

QStringList Hauptfelder()
{
    return namen({ "txtArtikel(0)", "txtArtikel(1)", "txtArtikel(8)", "cmbMengeneinheit", "cmbUSTSchluessel", "cmbPreiseinheit",
        "cmbWahrung" });
}

QStringList Pflichtfelder(int tab, const Tabzustand& z)
{
    QStringList list;
    switch (tab) {
    case 0:
    case 8:
        return Hauptfelder();
    case 1:
        return Hauptfelder() + namen({ "cmbSprache", "txtArtikelSpracheKurz" });
    case 2:
        return (z.neu ? QStringList {} : Hauptfelder()) + namen({ "cmbEinkaufskonto", "txtArtikel(0)" });
    case 3:
        list = namen({ "cmbKostentraeger", "cmbKostenstelle", "cmbErloeskonto", "txtArtikel(0)" });
        if (z.natural)
            list += namen({ "cmbNaturalarabattArtikel", "txtNatural(0)", "txtNatural(1)", "txtNatural(2)" });
        return list;
    case 4:
        if (z.charge)
            list += namen({ "cmbChargenschluessel" });
        if (z.dispo)
            list += namen({ "cmbDisposchluessel" });
        return list;
    case 5:
        if (z.packmittel && z.verpackung)
            return namen({ "txtStapelgewicht(0)", "txtStapelgewicht(1)", "txtStapelgewicht(2)", "txtStapelgewicht(3)",
                "txtStapelgewicht(4)", "txtStapelgewicht(5)" });
        if (z.packmittel)
            return namen({ "txtStapelgewicht(2)", "txtStapelgewicht(3)" });
        if (z.verpackung)
            return namen({ "txtStapelgewicht(0)", "txtStapelgewicht(1)" });
        return {};
    case 6:
        return (z.neu ? Hauptfelder() : QStringList {}) + namen({ "cmbGGVSID" });
    default:
        return {};
    }
}

QStringList Markierfelder(int tab, const Tabzustand& z)
{
    switch (tab) {
    case 0:
        return Hauptfelder();
    case 1:
        return namen({ "cmbSprache", "txtArtikelSpracheKurz" });
    case 2:
        return namen({ "cmbEinkaufskonto", "txtAnkommendeWare(0)", "txtAnkommendeWare(1)" });
    case 3:
        return namen({ "cmbKostentraeger", "cmbKostenstelle", "cmbErloeskonto", "txtVKPreis(2)" });
    case 4:
        if (z.charge && z.dispo)
            return namen({ "cmbChargenschluessel", "cmbDisposchluessel", "cmbStandorte", "cmbLager" });
        if (z.charge)
            return namen({ "cmbChargenschluessel", "cmbStandorte", "cmbLager" });
        if (z.dispo)
            return {};
        return namen({ "cmbStandorte", "cmbLager" });
    case 5:
        return namen({ "cmbPackmittelID", "cmbVerpackungsartID", "txtStapelgewicht(0)", "txtStapelgewicht(2)",
            "txtStapelgewicht(3)", "txtStapelgewicht(5)" });
    case 6:
        return namen({ "cmbGGVSID", "cmbSondervorschriftID" });
    case 8:
        return namen({ "txtBemerkungen" });
    default:
        return {};
    }
}

} // namespace tarvik::articles::modArtikelstamm
