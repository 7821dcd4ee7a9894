/*
 * Builds LookupKey values from short calls, so that a subsystem can declare a lookup list as one
 * expression. Small functions make the cells, columns and filter inputs, and key puts them
 * together with the filler, the procedures and the target; idText covers the two-column case. The
 * storage, partner, unit and packing functions come in pairs, one for the columns and one for the
 * cells, whose entries correspond by position. A change to one list of a pair therefore needs the
 * same change in the other. Nothing here runs a query or keeps state.
 */
#pragma once

// The building blocks subsystems declare their lookup keys with (services/lookup/LookupKeys.h):
// cells, columns, filters and the common layouts.

#include "services/lookup/LookupKeys.h"

#include <initializer_list>

namespace tarvik::services::lookup::build {

using lookup::Cell;
using lookup::CellKind;
using lookup::Column;
using lookup::Filler;
using lookup::FilterInput;
using lookup::LookupKey;
using lookup::Source;

// The two fillers, and the caption of the id column most keys begin with.
inline constexpr Filler M = Filler::Main;
inline constexpr Filler S = Filler::Second;
inline const QString id = QStringLiteral("ID");

// This and the next four functions differ only in the CellKind they set. Column names pass through
// fromLatin1, so a name with an umlaut in a UTF-8 source would come out garbled; keep them to
// ASCII.
inline Cell P(const char* column)
{
    return { CellKind::Plain, QString::fromLatin1(column), {} };
}
inline Cell T(const char* column)
{
    return { CellKind::Text, QString::fromLatin1(column), {} };
}
inline Cell N(const char* column)
{
    return { CellKind::Number, QString::fromLatin1(column), {} };
}
inline Cell Z(const char* column)
{
    return { CellKind::NumberOrZero, QString::fromLatin1(column), {} };
}
inline Cell F(const char* column)
{
    return { CellKind::Flag, QString::fromLatin1(column), {} };
}
// Combines two result columns in one cell: Name1 is fixed, and the caller names the column that
// supplements it, such as Namenszusatz in partnerCells.
inline Cell NameCell(const char* suffix)
{
    return { CellKind::NameCell, QStringLiteral("Name1"), QString::fromLatin1(suffix) };
}
inline Cell FirstNameCell()
{
    return { CellKind::FirstNameCell, QStringLiteral("Name1"), QStringLiteral("Vorname") };
}
// Reads two result columns for one list column, which is why partnerColumns has a single PLZOrt
// column.
inline Cell TownCell()
{
    return { CellKind::TownCell, QStringLiteral("PLZ"), QStringLiteral("ORT") };
}
// Names no result column but still takes a place in the cell list, so that the cells after it stay
// in line with their columns.
inline Cell Blank()
{
    return { CellKind::Blank, {}, {} };
}

// A width of 0 hides the column while its value stays in the row, as with the id in idText.
inline Column C(const QString& caption, int width)
{
    return { caption, width };
}

// A parent combo of the main filler: its bound value, the fallback when no row is chosen.
inline FilterInput parent(const char* parameter, const char* control, QVariant fallback, QMetaType::Type type = QMetaType::Int)
{
    FilterInput f;
    f.parameter = QString::fromLatin1(parameter);
    f.control = QString::fromLatin1(control);
    f.source = Source::ComboValue;
    // Stored as given: the fallback is not converted to `type`, so the caller has to pass a value
    // that suits it.
    f.fallback = std::move(fallback);
    f.type = type;
    return f;
}

// A control of the second filler: read as it stands, no fallback.
inline FilterInput plain(const char* parameter, const char* control, QMetaType::Type type = QMetaType::Int)
{
    // The invalid QVariant stands for no fallback. The source is still ComboValue, as in parent;
    // withSource replaces it for other kinds of control.
    return parent(parameter, control, QVariant(), type);
}

// Works on its own copy and returns it, so it can wrap a call to parent or plain directly, leaving
// parameter, control, fallback and type as they were.
inline FilterInput withSource(FilterInput f, Source source)
{
    f.source = source;
    return f;
}

// `bound` and `display` count columns from 1: idText passes 1 and 2 for its id and its text.
// `cellList` follows the order of `columns`, and the lengths are not compared here, so the caller
// has to keep them equal.
inline LookupKey key(Filler filler, const QString& text, QStringList procedures, const char* target, QList<Column> columns,
    int bound, int display, QList<Cell> cellList, QList<FilterInput> filters = {})
{
    LookupKey k;
    k.key = text;
    k.filler = filler;
    k.procedures = std::move(procedures);
    k.target = QString::fromLatin1(target);
    k.columns = std::move(columns);
    k.boundColumn = bound;
    k.displayColumn = display;
    k.cells = std::move(cellList);
    k.filters = std::move(filters);
    return k;
}

// Keeps the order of the names; a key with one procedure passes a list of one, as idText does.
inline QStringList procs(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* n : names)
        list.append(QString::fromLatin1(n));
    return list;
}

// The most common layout: hidden id, one shown text.
inline LookupKey idText(const QString& text, const char* procedure, const char* target, const QString& caption, int width,
    const char* idColumn, const char* textColumn, QList<FilterInput> filters = {})
{
    return key(Filler::Main, text, procs({ procedure }), target, { C(QStringLiteral("ID"), 0), C(caption, width) }, 1, 2,
        { P(idColumn), T(textColumn) }, std::move(filters));
}

// Only the first two columns are visible; the others carry values of the chosen article along in
// the row.
inline QList<Column> storageColumns(int textWidth, bool lagerIdTwice)
{
    QList<Column> cols = { C(QStringLiteral("ID"), 1500), C(QStringLiteral("ArtikelbezKurz"), textWidth),
        C(QStringLiteral("MengeneinheitID"), 0), C(QStringLiteral("PreiseinheitID"), 0), C(QStringLiteral("ChargeJN"), 0),
        C(QStringLiteral("ChargenschluesselID"), 0), C(QStringLiteral("StandortID"), 0), C(QStringLiteral("LagerID"), 0) };
    // The second LagerID moves the columns after it: LagerbereichID goes from place 9 to 10 and
    // Verfallzeit from 10 to 11. Code that reads these columns by number has to know which form it
    // has.
    if (lagerIdTwice)
        cols.append(C(QStringLiteral("LagerID"), 0));
    cols.append(C(QStringLiteral("LagerbereichID"), 0));
    cols.append(C(QStringLiteral("Verfallzeit"), 0));
    return cols;
}

// Ten cells, matching storageColumns without the second LagerID. The column captioned ID is filled
// from ArtikelNr, as text.
inline QList<Cell> storageCells()
{
    return { T("ArtikelNr"), T("ArtikelbezKurz"), P("MengeneinheitID"), P("PreiseinheitID"), F("ChargeJN"),
        P("ChargenschluesselID"), P("StandortID"), P("LagerID"), P("LagerbereichID"), P("Verfallzeit") };
}

// `kindColumn` is the caption of the hidden seventh column; pass the same name to partnerCells,
// which reads the value from it.
inline QList<Column> partnerColumns(int idWidth, int nameWidth, int streetWidth, int townWidth, const char* kindColumn)
{
    return { C(QStringLiteral("ID"), idWidth), C(QStringLiteral("Name1"), nameWidth), C(QStringLiteral("Strasse"), streetWidth),
        C(QStringLiteral("PLZOrt"), townWidth), C(QStringLiteral("VersandartID"), 0), C(QStringLiteral("TourSpeditionID"), 0),
        C(QString::fromLatin1(kindColumn), 0), C(QStringLiteral("LieferbedingungID"), 0), C(QStringLiteral("ZahlungsartID"), 0),
        C(QStringLiteral("ZahlungsbedingungID"), 0) };
}

inline QList<Cell> partnerCells(const char* idColumn, const char* kindColumn)
{
    return { P(idColumn), NameCell("Namenszusatz"), T("Strasse"), TownCell(), P("VersandartID"), P("TourSpeditionID"),
        P(kindColumn), P("LieferbedingungID"), P("ZahlungsartID"), P("ZahlungsbedingungID") };
}

// The conversion factor is hidden but stays in the row, as the third column.
inline QList<Column> unitColumns(int width)
{
    return { C(QStringLiteral("ID"), 0), C(QStringLiteral("Mengeneinheit"), width), C(QStringLiteral("UmrechnungsfaktorKG"), 0) };
}

inline QList<Cell> unitCells()
{
    return { P("MengeneinheitID"), T("Mengeneinheit"), N("UmrechnungsfaktorKG") };
}

// Captions are QString and may hold umlauts: "Länge" here belongs to the result column Laenge in
// packingCells. The six measures from there on are hidden.
inline QList<Column> packingColumns(const QString& caption, int width, int descriptionWidth)
{
    return { C(QStringLiteral("ID"), 0), C(caption, width), C(QStringLiteral("Beschreibung"), descriptionWidth),
        C(QStringLiteral("Länge"), 0), C(QStringLiteral("Breite"), 0), C(QStringLiteral("Hoehe"), 0),
        C(QStringLiteral("Volumen"), 0), C(QStringLiteral("GewichtLeer"), 0), C(QStringLiteral("MaxStapelgewicht"), 0) };
}

// Nine cells in the order of packingColumns; `textColumn` fills the column that has the caller's
// caption.
inline QList<Cell> packingCells(const char* idColumn, const char* textColumn)
{
    return { P(idColumn), T(textColumn), T("Beschreibung"), N("Laenge"), N("Breite"), N("Hoehe"), N("Volumen"), N("GewichtLeer"),
        N("MaxStapelgewicht") };
}

} // namespace tarvik::services::lookup::build
