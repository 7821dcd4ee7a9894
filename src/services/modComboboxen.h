#pragma once

#include "services/lookup/LookupKeys.h"
#include "ui/LookupProvider.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <stdexcept>

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
class LookupCombo;
} // namespace tarvik::ui

namespace tarvik::services {

// The lookup-combo fillers on the window side. A window fills one of its multi-column combos
// by a key of the key table (services/lookup/LookupKeys.h): the filler reads the key's filter
// inputs from the window's other controls (names matched without regard to case), runs the
// procedure with @Mandant, @bolSperreJN and the filters once, and sets up the key's target
// combo: its columns with captions and widths, bound and display column, auto-completion and
// one row per result row.
//
// An empty result leaves the target as it was. The fillers never clear the target (the
// contract key "cmbKontrakte" excepted, which replaces its contracts when new ones come);
// windows that refill a combo of a cascade call ComboboxNeuFuellen, which empties the target
// and every combo filled from it further down the cascade before it fills the target again.
namespace modComboboxen {

// A control that a key names is not on the window (or is not of a kind that can be read).
class SteuerelementFehlt : public std::runtime_error {
public:
    SteuerelementFehlt(const QString& fenster, const QString& steuerelement, const QString& key);
    const QString& description() const { return m_description; }
    // The error number the main filler's box shows for it (an object without that member).
    static constexpr qint32 Nummer = 438;

private:
    QString m_description;
};

// The lookup rows of a key from the database: the provider behind both fillers. `filters` are
// what Filterwerte read on the window (control name → value); a control without an entry
// counts as "nothing chosen" and gets the key's fallback. A key that the filler does not know
// still runs the procedure (with @Mandant and @bolSperreJN) and gives an empty list.
//
// Throws what the database throws, services::ConversionError for a client text or a filter
// value that is not a number, and db::DbError when a result column that the key reads is
// missing.
class Datenquelle final : public ui::LookupProvider {
public:
    Datenquelle(Session& s, db::Database& db, lookup::Filler filler, const QString& procedure, const QString& mandant,
        bool bolSperreJN, const QString& modul = {}, const QString& sprache = {});

    ui::LookupList lookup(const QString& key, const QVariantMap& filters) override;

private:
    Session& m_session;
    db::Database& m_db;
    lookup::Filler m_filler;
    QString m_procedure;
    QString m_mandant;
    bool m_bolSperreJN;
    QString m_modul;
    QString m_sprache;
};

// What the key's filters (and the menu-group key's person language) read on the window, by
// control name: the bound value of a parent combo with a chosen row, the cell of its current
// row, the text of a text box, the index of the chosen option button. A parent combo without
// a chosen row and an option array without a chosen button give no entry. Throws
// SteuerelementFehlt when the window lacks a control that the key names.
QVariantMap Filterwerte(const QWidget& window, const lookup::LookupKey& key);

// The key's target combo on the window; throws SteuerelementFehlt when there is none.
ui::LookupCombo& Zielcombo(const QWidget& window, const lookup::LookupKey& key);

// The combos of the window that were filled from `combo` (directly or further down a
// cascade): every combo whose last fill used a key that reads `combo`, or reads one of those.
QList<ui::LookupCombo*> AbhaengigeComboboxen(const QWidget& window, const ui::LookupCombo& combo);

// Main filler. `bolSperreJN` goes to the procedure as @bolSperreJN (windows pass their create
// mode: locked rows are left out when a record is created); `mandant` is the client company as
// digits (an empty text gives 1). Any failure (database, a missing control, a client text that
// is not a number, a missing result column) ends the fill with a box of the error description,
// a line break, the error number, " BOX:", the key, " PROC:" and the procedure. The box goes
// through the window's dialogs (the working window that holds `window`).
void ComboboxFuellen(Session& s, db::Database& db, QWidget& window, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN);
void ComboboxFuellen(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN);

// The main filler for a combo of a cascade: empties the key's target and the combos filled from
// it (AbhaengigeComboboxen), then fills the target. A parent without children then leaves an
// empty child, never the children of the parent chosen before.
void ComboboxNeuFuellen(Session& s, db::Database& db, QWidget& window, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN);
void ComboboxNeuFuellen(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& key,
    const QString& procedure, const QString& mandant, bool bolSperreJN);

} // namespace modComboboxen

// The second filler: the keys of the statistics, control lists, bill of materials, log-in and
// menu-rights windows. `modul` and `sprache` are the processing-state key's module and language
// (the language also names the text column of the menu-group key); the procedure always gets
// @bolSperreJN False, whatever lock flag is passed, so locked rows are listed too. Unlike the main filler it shows
// nothing: every failure reaches the caller as an exception (services::ConversionError for a
// client text or a filter value that is not a number, modComboboxen::SteuerelementFehlt for a
// missing control, db::DbError from the database), to be handled by the window's own error
// handling. Parent combos are read as they stand, without fallback: an unchosen one leaves its
// parameter unset.
namespace modComboFoxen2 {

void ComboboxFuellen(Session& s, db::Database& db, QWidget& window, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN, const QString& modul, const QString& sprache);

// Empties the key's target and the combos filled from it, then fills the target.
void ComboboxNeuFuellen(Session& s, db::Database& db, QWidget& window, const QString& key, const QString& procedure,
    const QString& mandant, bool bolSperreJN, const QString& modul, const QString& sprache);

} // namespace modComboFoxen2
} // namespace tarvik::services
