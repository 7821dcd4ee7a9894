#pragma once

#include "core/Decimal.h"
#include "db/RowSet.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace tarvik::db {
class Database;
class TableRow;
class UnitOfWork;
} // namespace tarvik::db

// The rules of the bills of materials without the window: the key of a bill as the head fields
// give it, the lists of its positions and work steps (which the frame's line tables write), the
// deletion of a head with its lines, and the picture file read into the head.
namespace tarvik::articles::modStueckliste {

// A bill of materials: client company, number (the produced article's number), version and
// variant. The head, the positions and the work steps all carry these four values.
struct Schluessel {
    qint32 mandant = 0;
    QString nummer;
    qint32 version = 1;
    QString variante = QStringLiteral("A");
};

// The version as typed: empty is 1 (what the field shows); otherwise a whole number from 1 up.
// Nothing for anything else ("1,5", "x", "0", "-2").
std::optional<qint32> VersionLesen(const QString& text);
// The variant as typed: empty is "A"; otherwise one letter A to Z, in either case, given back
// as the capital. Nothing for anything else ("1", "AB", "Ä").
std::optional<QString> VarianteLesen(const QString& text);
// A line number (position or work step): a whole number from 1 up; nothing for empty text or
// anything else.
std::optional<qint32> ZeilennummerLesen(const QString& text);

// What reading a number of a line field gave.
enum class Zahl { Gut, Leer, KeineZahl, Negativ };
// A quantity, duration or amount as typed ("1.234,5", "12,50 €", "0,001"): never negative.
Zahl ZahlLesen(const QString& text, Decimal& wert);
// Deletes every position and work step of the bill whose head `kopf` is (its row as read)
// inside `unit`, the unit that deletes the head: lines may exist before their head and no
// foreign key takes them along.
void ZeilenLoeschen(db::UnitOfWork& unit, const db::TableRow& kopf);

// The lists of the window (zrp_Stuecklistenpositionen, zrp_StuecklistenArbeitsplaene), by
// line number. Positions: StuecklistenPosition, RohstoffNr, Bezeichnung (the raw material's
// short name), Menge, Mengeneinheit (the unit's text), Bemerkungen and MengeneinheitID. Work
// steps: ArbeitsPosition, ArbeitsplanID, Arbeitsplan, DauerVorbereitung, DauerNachEnde (of the
// work plan), DauerGesamt, ZusatzKosten, AnzahlPersonen, Bemerkungen (of the step).
db::RowSet Positionen(db::Database& db, const Schluessel& key);
db::RowSet Arbeitsschritte(db::Database& db, const Schluessel& key);

// The picture file's bytes when `pfad` names an existing, readable file; nothing otherwise.
std::optional<QByteArray> BildLesen(const QString& pfad);

} // namespace tarvik::articles::modStueckliste
