#pragma once

#include "services/frame/Fehlerprofil.h"
#include "test_person_steps.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tarvik::test {

// How each writing window tells a failed action, as its description reads: one row per window
// and writing action (a new row, a change, a deletion, a line, a step, a function), and the
// action driven into failure three ways.
enum class Stoerung {
    Datenbank, // the database refuses the row (a trigger)
    Integritaet, // a refusal by the database's rules (a row other rows refer to, a key held)
    LogbuchAuch, // the row refused, and the log book refuses its row too
};

// What a failed action shows and logs: the boxes in order ("box" the log writer's detailed box,
// "14" its own failure box, a message's number, else its text) and the log-book rows
// ("function|entry").
struct Gesehen {
    QStringList meldungen;
    QStringList logbuch;
    bool operator==(const Gesehen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Gesehen& g);

// The reading of a window's failure section for one action.
struct Lesart {
    // The log-book rows the failure writes, "function|entry" (the function as it is written,
    // with " aus: <window>" where the window names itself); empty: none.
    QStringList log {};
    // The log writer shows its detailed box after writing the row.
    bool box = false;
    // The message after a written log-book row, and when the row could not be written (the log
    // writer has shown its own box 14 then); 0: none.
    qint32 nachLog = 0;
    qint32 ohneLog = 0;
    // How a refusal by the database's rules is told: with its own message (21 for a new row, 28
    // for a deletion, or the window's), logged first, or as any other failure.
    services::frame::Integritaet integritaet = services::frame::Integritaet::AlsFehler;
    qint32 integritaetsmeldung = 0;
    // Messages shown before the failure's own (a question answered, a note the step shows first).
    QStringList vorher {};
};

class FailureTable;

// A row of the table.
struct Fehlerzeile {
    const char* fenster; // the window's name ("frmKundenstamm")
    const char* aktion; // the writing action ("Speichern, neuer Satz", "Position löschen", ...)
    Lesart lesart;
    // What the database refuses: a table and "INSERT", "UPDATE" or "DELETE". Empty for an action
    // that writes a file: `vorbereiten` makes the file refuse it then.
    const char* tabelle;
    const char* ereignis;
    // Opens the window and brings it, as a person does, to the point where the action writes;
    // the window (or the dialog) the action is taken in, null when it could not be reached (the
    // fixture's `m_fuellfehler` says why). The database answers while this runs.
    std::function<QWidget*(FailureTable&, shell::frmMDI&)> vorbereiten;
    // The action: the click (and the answers to its questions) that writes.
    std::function<void(FailureTable&, QWidget*)> ausloesen;
    // The kinds of failure that reach this action (an action with no path for one says why in
    // `ohne`).
    QList<Stoerung> stoerungen { Stoerung::Datenbank, Stoerung::Integritaet, Stoerung::LogbuchAuch };
    const char* ohne = nullptr;
    // Where the generic reading does not fit (an action whose failure shows more than one row or
    // message): what it shows and logs for each kind of failure.
    std::function<std::optional<Gesehen>(Stoerung)> eigen {};
};

// What the reading expects for a kind of failure.
Gesehen erwartet(const Fehlerzeile& z, Stoerung s);

// The table's parts, by area of the program; each its own test (and time-out).
QList<Fehlerzeile> zeilenStammdaten(); // partners, client companies, sites, personnel
QList<Fehlerzeile> zeilenArtikel(); // articles and their satellites, price lists, containers, bills of materials
QList<Fehlerzeile> zeilenBelege(); // order, offer, purchase order, supplier invoice, cash desk: heads and lines
QList<Fehlerzeile> zeilenLager(); // postings, receipts, blocking, warehouse structure, bins, stocktaking
QList<Fehlerzeile> zeilenKette(); // processing, chain steps, controls, invoices, payments, dunning, supplier invoices
QList<Fehlerzeile> zeilenWerkzeuge(); // the tool windows: rights, settings, documents, browser, report settings

// The fixture of the table: the trading day's main window and a person's steps in it.
class FailureTable : public PersonSteps {
public:
    // Opens the window of a menu entry alone in the window area; the window, or null.
    QWidget* menue(shell::frmMDI& m, const QString& key);
    // The message boxes shown since the last call, as `Gesehen::meldungen` names them.
    QStringList boxen();
    // Runs the rows of a part of the table.
    void pruefen(const QList<Fehlerzeile>& zeilen);

    // Answers the next questions "Ja" (true) or "Nein".
    void ja(bool antwort) { dialogs.ja = antwort; }

    using PersonSteps::angebotKey;
    using PersonSteps::auftragKey;
    using PersonSteps::bestellungKey;
    using PersonSteps::db;
    using PersonSteps::dialogs;
    using PersonSteps::exec;
    using PersonSteps::funktion;
    using PersonSteps::imDialog;
    using PersonSteps::karte;
    using PersonSteps::klicken;
    using PersonSteps::m_fuellfehler;
    using PersonSteps::mitGrund;
    using PersonSteps::pflichtFuellen;
    using PersonSteps::session;
    using PersonSteps::stammSpeichern;
    using PersonSteps::steuer;
    using PersonSteps::tippen;
    using PersonSteps::waehlen;
    using PersonSteps::waehlenIn;
    using PersonSteps::zeile;
    using PersonSteps::zeileKlicken;

private:
    QHash<QString, qint32> m_nummern; // every message's text as the session reads it, and its number
};

} // namespace tarvik::test
