#pragma once

#include "core/Decimal.h"
#include "db/RowSet.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace tarvik::db {
class Database;
class UnitOfWork;
} // namespace tarvik::db

// The rules of the bills of materials without the window: the key of a bill as the head fields
// give it, the positions and work steps written line by line under that key, the lists of both,
// the deletion of a head with its lines, and the picture file read into the head.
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
// A count of persons: a whole number, never negative.
Zahl AnzahlLesen(const QString& text, qint32& wert);

// A raw-material position: the line number, the raw material (an article number), quantity,
// unit and remark (as the database keeps texts; empty when none).
struct Position {
    qint32 nummer = 0;
    QString rohstoffNr;
    Decimal menge;
    qint32 mengeneinheitID = 0;
    QString bemerkungen;
};

// A work step: line number, work plan (none: Null), persons (none: Null), total duration,
// extra costs (0 when none) and remark (Null when empty).
struct Arbeitsschritt {
    qint32 nummer = 0;
    std::optional<qint32> arbeitsplanID;
    std::optional<qint32> anzahlPersonen;
    Decimal dauerGesamt;
    Decimal zusatzkosten;
    QString bemerkungen;
};

enum class Geschrieben { Neu, Geaendert };

// Writes a line under `key` inside `unit`: a line number that the bill has already is changed
// (raw material or work plan, quantity, unit, persons, duration, costs, remark and the change
// columns), any other is added with the creation columns. A line may be written before its head
// exists. `anwender` is written as it stands.
Geschrieben PositionSpeichern(
    db::UnitOfWork& unit, const Schluessel& key, const Position& position, const QString& anwender, const QDateTime& jetzt);
Geschrieben ArbeitsschrittSpeichern(
    db::UnitOfWork& unit, const Schluessel& key, const Arbeitsschritt& schritt, const QString& anwender, const QDateTime& jetzt);

// Whether the bill has that line.
bool PositionVorhanden(db::Database& db, const Schluessel& key, qint32 nummer);
bool ArbeitsschrittVorhanden(db::Database& db, const Schluessel& key, qint32 nummer);
// Deletes one line inside `unit`; false when there was none (nothing is added or changed).
bool PositionLoeschen(db::UnitOfWork& unit, const Schluessel& key, qint32 nummer);
bool ArbeitsschrittLoeschen(db::UnitOfWork& unit, const Schluessel& key, qint32 nummer);

// Deletes every position and work step of the bill inside `unit`: the delete of a head runs it
// in its own unit of work, since lines may exist before their head and no foreign key takes
// them along.
void ZeilenLoeschen(db::UnitOfWork& unit, const Schluessel& key);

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
