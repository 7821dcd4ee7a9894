/*
 * Describes the article window's tabs as data and supplies a few database calls beside it.
 * erstellen builds, through satellit and the small binding helpers, one SatelliteTable for each of
 * five tabs; Satelliten hands out the whole list and Satellit one entry by tab. The language tab
 * has no entry there and works through SpracheHinzufuegen and SpracheZeile instead, with a row per
 * language. Pflichtfelder and Markierfelder answer with control names chosen from the tab and a
 * Tabzustand, and share no state with the tables.
 */
#include "articles/artikelstamm/modArtikelstamm.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/TableCursor.h"
#include "db/TableRow.h"
#include "db/UnitOfWork.h"
#include "services/frame/Fields.h"
#include "services/modTextkonvertierung.h"

#include <QDateTime>
#include <stdexcept>

namespace tarvik::articles::modArtikelstamm {

using services::frame::Empty;
using services::frame::FieldBinding;
using services::frame::SatelliteTable;
using services::frame::Storage;
using services::frame::field::binding;

namespace {

QStringList namen(std::initializer_list<const char*> liste)
{
    QStringList l;
    for (const char* n : liste)
        l.append(QString::fromLatin1(n));
    return l;
}

// Fills in what the five tables have in common. The row's key is taken from the main row, and the
// row is written by its own tab's save, not with the main row; what differs comes in as arguments.
SatelliteTable satellit(int tab, const char* table, const char* flag, SatelliteTable::Reason reason, QList<FieldBinding> fields)
{
    SatelliteTable s;
    s.table = QString::fromLatin1(table);
    s.keyFromMain = { { QStringLiteral("Mandant"), QStringLiteral("Mandant") },
        { QStringLiteral("ArtikelNr"), QStringLiteral("ArtikelNr") } };
    s.tab = tab;
    s.reason = reason;
    s.savedWithMain = false;
    s.flagOnInsert = QString::fromLatin1(flag);
    // A row another workstation deleted while the article was shown is added again by the tab's save.
    s.addsWhenGone = true;
    s.fields = std::move(fields);
    return s;
}

// The default treats an empty field as Empty::Null; calls pass Zero or One where a number is to
// stand for it.
FieldBinding zahl(const char* control, const char* column, Empty empty = Empty::Null)
{
    return binding(QString::fromLatin1(control), QString::fromLatin1(column), Storage::Number, empty).numberChecked();
}

FieldBinding wahl(const char* control, const char* column)
{
    return binding(QString::fromLatin1(control), QString::fromLatin1(column), Storage::Lookup);
}

FieldBinding haken(const char* control, const char* column)
{
    return binding(QString::fromLatin1(control), QString::fromLatin1(column), Storage::Flag);
}

FieldBinding betrag(const char* control, const char* column)
{
    return binding(QString::fromLatin1(control), QString::fromLatin1(column), Storage::Number).shownOnly().shownAsAmount();
}

QList<SatelliteTable> erstellen()
{
    using R = SatelliteTable::Reason;
    SatelliteTable einkauf = satellit(Register::Einkauf, "ArtikelstammEinkauf", "EinkaufJN", R::Zero,
        { wahl("cmbEinkaufskonto", "EinkaufskontoID"), wahl("cmbWarenklasse", "WarenklasseID"),
            wahl("cmbWarenhauptgruppe", "WarenhauptgruppeID"), wahl("cmbWarenuntergruppe", "WarenuntergruppeID"),
            wahl("cmbLieferanten", "LieferantID"), wahl("cmbWELager", "LagerID"), haken("chkWarenPruefungJN", "WarenpruefungJN"),
            zahl("txtAnkommendeWare(0)", "Unterlieferung", Empty::Zero),
            zahl("txtAnkommendeWare(1)", "Ueberlieferung", Empty::Zero),
            binding(QStringLiteral("txtLetzteBestellung(0)"), QStringLiteral("LetzteBestellNr"), Storage::Integer).shownOnly(),
            betrag("txtLetzteBestellung(1)", "LetzterBestellwert"), betrag("txtLetzteBestellung(2)", "Gewicht") });
    // purchasing keeps the last order
    einkauf.keptElsewhere = { QStringLiteral("LetzterRechnungswert") };

    // The sales row keeps its change reason; the free goods are written whether ticked or not.
    SatelliteTable verkauf = satellit(Register::Verkauf, "ArtikelstammVerkauf", "VerkaufJN", R::Untouched,
        { wahl("cmbKostentraeger", "KostentraegerID"), wahl("cmbKostenstelle", "KostenstelleID"),
            wahl("cmbErloeskonto", "ErloeskontoID"), haken("chkProvisionJN", "ProvisionsfaehigJN"),
            haken("chkStatistikJN", "StatistikJN"), haken("chkBonusJN", "BonusJN"), haken("chkMusterJN", "MusterJN"),
            wahl("cmbGebinde", "GebindeID"), wahl("cmbVerkaufsgruppeID", "VerkaufsgruppeID"),
            zahl("txtVerpackungsEinheit", "Verpackungseinheit", Empty::One), zahl("txtVKPreis(0)", "VKPreisAbWerk", Empty::Zero),
            zahl("txtVKPreis(1)", "VKPreisFreiHaus", Empty::Zero), zahl("txtVKPreis(2)", "VKPreis1", Empty::Zero),
            zahl("txtVKPreis(3)", "VKPreis2", Empty::Zero), zahl("txtVKPreis(4)", "VKPreis3", Empty::Zero),
            zahl("txtVKPreis(5)", "VKPreis4", Empty::Zero), haken("chkNaturalrabattJN", "NaturalrabattJN"),
            binding(
                QStringLiteral("cmbNaturalarabattArtikel"), QStringLiteral("NaturalArtikelNr"), Storage::Lookup, Empty::EmptyText)
                .keepsTypedText(),
            zahl("txtNatural(1)", "NaturalAbMenge"), zahl("txtNatural(2)", "Naturalmenge"), zahl("txtNatural(3)", "NaturalPreis"),
            binding(QStringLiteral("txtLetzterAuftrag(0)"), QStringLiteral("LetzteAuftragsNr"), Storage::Integer).shownOnly(),
            betrag("txtLetzterAuftrag(1)", "LetzterAuftragswert"), betrag("txtLetzterAuftrag(2)", "Gewicht") });

    // The stock row also carries the article's stock totals, which only the stock postings
    // change: they start at 0, are never written here, and the row goes only without stock.
    SatelliteTable lager = satellit(Register::Lager, "ArtikelstammLager", "LagerJN", R::Zero,
        { haken("chkChargenfuehrung", "ChargeJN"), wahl("cmbChargenschluessel", "ChargenschluesselID"),
            wahl("cmbStandorte", "StandortID"), wahl("cmbLager", "LagerID"), wahl("cmbLagerbereiche", "LagerbereichID"),
            haken("chkDispoJN", "DispoJN"), wahl("cmbDisposchluessel", "DispositionsschluesselID"),
            zahl("txtLagerbestand(0)", "Mindestbestand", Empty::Zero), zahl("txtLagerbestand(1)", "Maximalbestand", Empty::Zero),
            zahl("txtLagerbestand(2)", "Meldebestand", Empty::Zero), wahl("cmbLagerklasse", "LagerklasseID"),
            wahl("cmbLagerHauptgruppe", "LagerhauptgruppeID"), wahl("cmbLageruntergruppe", "LageruntergruppeID") });
    // These five must all be 0 before the row may be deleted. modArtikelSatelliten::Loeschen
    // checks the same columns, so a new total belongs in both places.
    lager.deletedOnlyAtZero = namen({ "Lagerbestand", "Reserviermenge", "Vormerkungen", "Sperrmenge", "Quarantaenemenge" });
    // Builds on the line above, so the order matters: the seven names are the five totals plus the
    // two last prices. The prices do not block a delete.
    lager.keptElsewhere = lager.deletedOnlyAtZero + namen({ "LetzterEKPreis", "LetzterVKPreis" });

    // The indexes of txtStapelgewicht are the Q0 to Q5 of modArtikelGewichte, so column and index
    // must stay paired as they are. An empty field uses the default Empty::Null, so a weight not
    // filled in stays distinct from 0.
    SatelliteTable packmittel = satellit(Register::Packmittel, "ArtikelstammPackmittel", "", R::Zero,
        { wahl("cmbVerpackungsartID", "VerpackungsID"), wahl("cmbPackmittelID", "PackmittelID"),
            zahl("txtStapelgewicht(0)", "MengeProVerpackung"), zahl("txtStapelgewicht(1)", "GesamtgewichtVerpackung"),
            zahl("txtStapelgewicht(2)", "AnzahlLagen"), zahl("txtStapelgewicht(3)", "MengeProLage"),
            zahl("txtStapelgewicht(4)", "MengeProPackmittel"), zahl("txtStapelgewicht(5)", "GesamtgewichtPackmittel") });

    // The line is stored as shown; it is composed again from the classification when shown.
    SatelliteTable sicherheit = satellit(Register::Sicherheit, "ArtikelstammSicherheit", "GefahrgutJN", R::Zero,
        { wahl("cmbGGVSID", "GGVSID"), wahl("cmbSondervorschriftID", "SondervorschrifID"),
            wahl("cmbGefahrstoffkennzeichenID", "GefahrstoffkennzeichenID"), wahl("cmbGefahrgutkennzeichenID", "GefahrzettelID"),
            binding(QStringLiteral("txtGGVSSatzaufbau"), QStringLiteral("Satzbau"), Storage::PlainText, Empty::EmptyText) });
    // Added by a change (missing, or deleted meanwhile), these rows are confirmed with message 0,
    // then 1.
    for (SatelliteTable* t : { &verkauf, &packmittel, &sicherheit })
        t->goneConfirmedAsChange = true;
    // The list takes copies, so changes to a table must be made above this line.
    return { einkauf, verkauf, lager, packmittel, sicherheit };
}

} // namespace

// wennNull stands in only when the value yields no number; a stored 0 is formatted like any other.
QString Zahltext(const QVariant& value, const QString& wennNull)
{
    const std::optional<Decimal> d = Decimal::fromVariant(value);
    return d ? d->toString(Notation::German, -1, Rounding::HalfAwayFromZero, true) : wennNull;
}

QVariant Schluessel(const QString& text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Writing the number out again and comparing keeps texts that only look numeric. "12" becomes
    // the integer 12, but "007" would come back as "7" and stays text, as does a number too large
    // for 64 bits, where ok is false.
    if (ok && QString::number(n) == text)
        return n;
    return text;
}

QList<SatelliteTable> Satelliten()
{
    static const QList<SatelliteTable> tabellen = erstellen();
    return tabellen;
}

const SatelliteTable& Satellit(int tab)
{
    // The list must be static because a reference into it is returned, which stays valid after the
    // call. Satelliten has a separate list, so the reference does not point into what that
    // function returns.
    static const QList<SatelliteTable> tabellen = erstellen();
    for (const SatelliteTable& t : tabellen)
        if (t.tab == tab)
            return t;
    // Reached for the language, main data and remarks tabs too, since erstellen makes no table for
    // them.
    throw std::out_of_range("The article window keeps no row of its own on this tab.");
}

// Adds a row and never changes one; SpracheZeile is the way to an existing language. Exceptions
// from the database are not caught here, while false means only that the article has no main row
// yet.
bool SpracheHinzufuegen(Session& session, db::Database& db, const QString& artikelNr, const QVariant& spracheId,
    const QString& kurz, const QString& lang)
{
    db::UnitOfWork unit(db);
    // The check and the insert share one unit. On the early return nothing has been written, so no
    // commit is needed.
    if (!db::TableRow::read(unit, QStringLiteral("Artikelstamm"), { session.lngMandant, artikelNr }))
        return false;
    db::TableRow::insert(unit, QStringLiteral("ArtikelstammFremdSprache"),
        { { QStringLiteral("Mandant"), session.lngMandant }, { QStringLiteral("ArtikelNr"), artikelNr },
            { QStringLiteral("SpracheID"), spracheId },
            { QStringLiteral("FremdBezKurz"), QString(u"" + services::modSprache::TextZuDatenbank(session, kurz)) },
            { QStringLiteral("FremdBezLang"), QString(u"" + services::modSprache::TextZuDatenbank(session, lang)) },
            { QStringLiteral("DatumAnlage"), QDateTime::currentDateTime() },
            { QStringLiteral("Anwender"), session.strAnwender } });
    unit.commit();
    return true;
}

std::unique_ptr<db::TableCursor> SpracheZeile(
    const Session& session, db::Database& db, const QString& artikelNr, const QVariant& spracheId)
{
    // All three conditions are needed: without SpracheID the cursor would cover every language of
    // the article.
    return std::make_unique<db::TableCursor>(db, QStringLiteral("ArtikelstammFremdSprache"),
        db::Conditions { { QStringLiteral("Mandant"), session.lngMandant }, { QStringLiteral("ArtikelNr"), artikelNr },
            { QStringLiteral("SpracheID"), spracheId } });
}

QByteArray KennzeichenBild(const Session& session, db::Database& db, bool gefahrstoff, const QVariant& id)
{
    if (db::values::isNull(id) || id.toString().isEmpty())
        return {};
    // The flag switches table and key column together; an id has a meaning only within its own
    // table.
    const QString sql = gefahrstoff
        ? QStringLiteral("SELECT Symbol FROM Gefahrstoffkennzeichen WHERE Mandant = ? AND GefahrstoffID = ?")
        : QStringLiteral("SELECT Symbol FROM Gefahrgutkennzeichen WHERE Mandant = ? AND GefahrgutID = ?");
    const QVariant bild = db.scalar(sql, { session.lngMandant, id });
    return db::values::isNull(bild) ? QByteArray() : bild.toByteArray();
}

// Shared by Pflichtfelder and Markierfelder: a name added here takes effect in both, on the tabs
// that use the list.
QStringList Hauptfelder()
{
    return namen({ "txtArtikel(0)", "txtArtikel(1)", "txtArtikel(8)", "cmbMengeneinheit", "cmbUSTSchluessel", "cmbPreiseinheit",
        "cmbWahrung" });
}

// The answer depends on z as well as the tab, so it has to be asked again whenever a box or choice
// behind z changes. An unknown tab gives an empty list, not an exception as in Satellit.
QStringList Pflichtfelder(int tab, const Tabzustand& z)
{
    QStringList list;
    switch (tab) {
    case Register::Artikelstammdaten:
    case Register::Bemerkungen:
        return Hauptfelder();
    case Register::Sprache:
        return Hauptfelder() + namen({ "cmbSprache", "txtArtikelSpracheKurz" });
    case Register::Einkauf:
        return (z.neu ? QStringList {} : Hauptfelder()) + namen({ "cmbEinkaufskonto", "txtArtikel(0)" });
    case Register::Verkauf:
        list = namen({ "cmbKostentraeger", "cmbKostenstelle", "cmbErloeskonto", "txtArtikel(0)" });
        if (z.natural)
            list += namen({ "cmbNaturalarabattArtikel", "txtNatural(0)", "txtNatural(1)", "txtNatural(2)" });
        return list;
    case Register::Lager:
        // charge and dispo count separately: both set gives two names, neither gives an empty
        // list.
        if (z.charge)
            list += namen({ "cmbChargenschluessel" });
        if (z.dispo)
            list += namen({ "cmbDisposchluessel" });
        return list;
    case Register::Packmittel:
        // The case with both choices must come first, since either single test below would also
        // match it. It asks for all six fields, computed ones included; a single choice asks only
        // for its own pair, layers and cartons per layer for the packing means, quantity and
        // carton weight for the packaging.
        if (z.packmittel && z.verpackung)
            return namen({ "txtStapelgewicht(0)", "txtStapelgewicht(1)", "txtStapelgewicht(2)", "txtStapelgewicht(3)",
                "txtStapelgewicht(4)", "txtStapelgewicht(5)" });
        if (z.packmittel)
            return namen({ "txtStapelgewicht(2)", "txtStapelgewicht(3)" });
        if (z.verpackung)
            return namen({ "txtStapelgewicht(0)", "txtStapelgewicht(1)" });
        return {};
    case Register::Sicherheit:
        return (z.neu ? Hauptfelder() : QStringList {}) + namen({ "cmbGGVSID" });
    default:
        return {};
    }
}

// Not interchangeable with Pflichtfelder: txtVKPreis(2) is named here but not required there, and
// on the language tab the main fields are required there but not named here. Of z only charge and
// dispo are read.
QStringList Markierfelder(int tab, const Tabzustand& z)
{
    switch (tab) {
    case Register::Artikelstammdaten:
        return Hauptfelder();
    case Register::Sprache:
        return namen({ "cmbSprache", "txtArtikelSpracheKurz" });
    case Register::Einkauf:
        return namen({ "cmbEinkaufskonto", "txtAnkommendeWare(0)", "txtAnkommendeWare(1)" });
    case Register::Verkauf:
        return namen({ "cmbKostentraeger", "cmbKostenstelle", "cmbErloeskonto", "txtVKPreis(2)" });
    case Register::Lager:
        // Tested first, as the test for charge alone would also match and drop cmbDisposchluessel.
        if (z.charge && z.dispo)
            return namen({ "cmbChargenschluessel", "cmbDisposchluessel", "cmbStandorte", "cmbLager" });
        if (z.charge)
            return namen({ "cmbChargenschluessel", "cmbStandorte", "cmbLager" });
        if (z.dispo)
            return {};
        return namen({ "cmbStandorte", "cmbLager" });
    case Register::Packmittel:
        return namen({ "cmbPackmittelID", "cmbVerpackungsartID", "txtStapelgewicht(0)", "txtStapelgewicht(2)",
            "txtStapelgewicht(3)", "txtStapelgewicht(5)" });
    case Register::Sicherheit:
        return namen({ "cmbGGVSID", "cmbSondervorschriftID" });
    case Register::Bemerkungen:
        return namen({ "txtBemerkungen" });
    default:
        return {};
    }
}

} // namespace tarvik::articles::modArtikelstamm
