#pragma once

#include <QList>
#include <QString>

namespace tarvik::services::frame {

// How a refusal by the database's rules (a key that exists already, a row other rows refer to)
// is told.
enum class Integritaet {
    // Its own message (21 for a new row whose key exists, 28 for a deletion), no log-book row.
    Meldung,
    // The log-book row with the profile's box, then its own message.
    Protokolliert,
    // As any other failure: the log-book row and the profile's message (a save that tests for no
    // such refusal). A row changed or deleted meanwhile then goes by the save's kind too.
    AlsFehler,
};

// What a window does when one of its writing actions (a new row, a change, a line, a deletion, a
// step) fails: the log-book row, the log writer's detailed box, and the message that follows,
// once the row was written and when it could not be (the log writer has then shown its own
// failure box). The database's error number and text go into the log-book row beside the entry.
struct Fehlerprofil {
    // Message numbers: 3 for a new row and 4 for a changed one (or by the window's mode,
    // nachFenstermodus); 0: none.
    static constexpr qint32 kNachArt = -1;
    static constexpr qint32 kKeine = 0;

    // The log-book row's function ("DatenAnlegenBearbeiten"), followed by WindowSettings::logJoin
    // and the window's name unless mitFenstername is false, and its entry.
    QString funktion {};
    QString eintrag {};
    bool mitFenstername = true;
    // The log writer shows its detailed box after writing the row.
    bool details = false;
    qint32 meldungMitLog = kNachArt;
    qint32 meldungOhneLog = kNachArt;
    // kNachArt goes by the window's mode (3 in a window opened to create, 4 in edit mode), not by
    // whether the row was new.
    bool nachFenstermodus = false;
    Integritaet integritaet = Integritaet::Meldung;

    // The message that follows: after a written log-book row (`geloggt`) or not, for a new row
    // (`neu`) in a window of mode `anlegen`.
    qint32 meldung(bool geloggt, bool neu, bool anlegen) const
    {
        const qint32 m = geloggt ? meldungMitLog : meldungOhneLog;
        if (m != kNachArt)
            return m;
        return (nachFenstermodus ? anlegen : neu) ? 3 : 4;
    }
    bool operator==(const Fehlerprofil&) const = default;
};

// The deletion service's own report of a failed deletion (modDatenFelder::LoeschfehlerMelden):
// message 28 for a refusal by the database's rules, else its log-book row with the detailed box
// and message 5.
Fehlerprofil Loeschdienstprofil();

// One writing action of a window and its profile, as the windows' profiles are listed.
struct Aktionsprofil {
    QString aktion {}; // "Speichern", "Löschen", "Registerkarte 2", "Zeilen 0 Speichern"
    Fehlerprofil profil {};
};

} // namespace tarvik::services::frame
