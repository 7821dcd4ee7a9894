// Saving a maintenance window: the values read from the fields, the change reason, the one
// unit of work of RecordRows::save and the report of how it ended.
#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "services/document/Amounts.h"
#include "services/frame/Abweisung.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/modDatenFelder.h"
#include "services/modDatensatzNavigation.h"
#include "services/modFensterdarstellung.h"
#include "services/modFunktionAllgemein.h"
#include "services/modFunktionsbox.h"
#include "services/modLogbuch.h"
#include "services/modNummerkreise.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "services/modTextkonvertierung.h"
#include "services/modUebersetzung.h"
#include "services/search/SearchDialogs.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

#include <QCloseEvent>
#include <cmath>
#include <stdexcept>

namespace tarvik::services::frame {

namespace {

// A tab's row or a line saved before the main row is stored.
constexpr qint32 kMeldungHauptsatzFehlt = 1802;

QVariant leer(Empty empty)
{
    switch (empty) {
    case Empty::EmptyText:
        return QVariant(QStringLiteral(""));
    case Empty::Zero:
        return QVariant(qint64(0));
    case Empty::One:
        return QVariant(qint64(1));
    case Empty::Null:
        break;
    }
    return QVariant();
}

} // namespace

QVariant MaintenanceWindow::schluesselWert(const QString& text)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok && QString::number(number) == text)
        return number;
    return text;
}

// --- saving ------------------------------------------------------------------------------------

bool MaintenanceWindow::Speichern()
{
    if (SchreibschutzMelden())
        return false;
    if (modPflichtfelder::PflichtfelderPruefen(session(), db(), dialogs(), Pflichtfelder()))
        return false;
    // A document saved once in create mode is changed from then on, not added again.
    const bool belegDa = m_settings.documentLines() >= 0 && m_zeigtDatensatz && m_rows && m_rows->main().hasCurrent();
    return DatenAnlegenBearbeiten(m_bolAnlegen && !belegDa);
}

QVariant MaintenanceWindow::FeldWert(const FieldBinding& field, QWidget* w, bool* ok) const
{
    *ok = true;
    const auto text = [w]() -> QString {
        if (auto* box = qobject_cast<ui::TextBase*>(w))
            return box->text();
        return {};
    };
    switch (field.storage) {
    case Storage::Text: {
        const QString t = text();
        return t.isEmpty() ? leer(field.empty) : QVariant(modSprache::TextZuDatenbank(session(), t));
    }
    case Storage::PlainText: {
        const QString t = text();
        return t.isEmpty() ? leer(field.empty) : QVariant(t);
    }
    case Storage::Number:
    case Storage::Integer: {
        const QString t = text().trimmed();
        if (t.isEmpty())
            return leer(field.empty);
        if (field.storage == Storage::Integer) {
            bool whole = false;
            if (const qint64 n = t.toLongLong(&whole); whole)
                return n;
        }
        const std::optional<Decimal> number = ui::TextBox::parseDecimal(t);
        if (!number || (field.storage == Storage::Integer && !number->isWhole())) {
            *ok = false;
            return {};
        }
        if (field.storage == Storage::Integer)
            return number->toInteger(Rounding::HalfEven);
        return number->toVariant();
    }
    case Storage::Percent: {
        const QString t = text().trimmed();
        if (t.isEmpty())
            return leer(field.empty);
        const std::optional<Decimal> prozent = ui::TextBox::parseDecimal(t);
        if (!prozent) {
            *ok = false;
            return {};
        }
        return document::UstAnteil(*prozent).toVariant();
    }
    case Storage::Date:
    case Storage::DateTime: {
        const QString t = text().trimmed();
        if (t.isEmpty())
            return leer(field.empty);
        const QDateTime value = datumAusText(t, ok);
        return *ok ? QVariant(value) : QVariant();
    }
    case Storage::Flag:
        if (auto* box = qobject_cast<ui::CheckBox*>(w))
            return box->value() == 1;
        return false;
    case Storage::Lookup:
        if (auto* box = qobject_cast<ui::LookupCombo*>(w)) {
            if (box->hasValue() && !box->value().isEmpty())
                return field.typedText ? QVariant(box->value()) : schluesselWert(box->value());
            if (field.typedText && !box->text().trimmed().isEmpty())
                return box->text().trimmed();
        }
        return leer(field.empty);
    case Storage::Option: {
        const int index = ui::checkedOption(this, field.control);
        return index < 0 ? leer(field.empty) : QVariant(index);
    }
    }
    return {};
}

namespace {

// The entry that cannot be read stays as typed, marked and selected, with the message that says
// what the box wants (a number: 15, a date: 114).
bool unlesbar(Session& s, db::Database& db, ui::Dialogs& dialogs, QWidget* w, bool zahl)
{
    auto* box = qobject_cast<ui::TextBase*>(w);
    if (box)
        box->setBackColor(ui::mandatoryYellow());
    // a number too large for its column is told so, not called mistyped
    const bool zuGross = zahl && box && modTextfeldFormatierung::ZahlZuGross(box->text());
    modTextfeldFormatierung::EingabeFehlerMelden(s, db, dialogs, *w,
        zuGross    ? modTextfeldFormatierung::kMeldungZuGross
            : zahl ? 15
                   : 114);
    return false;
}

} // namespace

bool MaintenanceWindow::EingabenLesbar(bool /*neu*/)
{
    return FelderLesbar(alleFelder()) && SperrdatumLesbar();
}

bool MaintenanceWindow::SperrdatumLesbar()
{
    if (!m_settings.lockBox.isEmpty()) {
        if (auto* date = control<ui::TextBase>(m_settings.lockDate); date && !date->text().trimmed().isEmpty()) {
            bool ok = false;
            datumAusText(date->text(), &ok);
            if (!ok)
                return unlesbar(session(), db(), dialogs(), date, false);
        }
    }
    return true;
}

bool MaintenanceWindow::ZahlGeprueft(const FieldBinding& field, QWidget* w)
{
    auto* box = qobject_cast<ui::TextBase*>(w);
    // A box that takes no typing shows what is stored (a number a mode or a status locked), and
    // an empty box passes as when it is left.
    if (!field.numberCheck || !box || box->isLocked() || !box->isEnabled() || box->text().trimmed().isEmpty())
        return true;
    for (const LineTable& lines : std::as_const(m_settings.lineTables))
        for (const FieldBinding& line : lines.fields)
            if (&line == &field)
                return true; // a line's boxes are checked by the line's own save
    if (modTextfeldFormatierung::ZahlPruefen(session(), db(), dialogs(), *box, field.storage == Storage::Integer))
        return true;
    box->setBackColor(ui::mandatoryYellow());
    return false;
}

bool MaintenanceWindow::FelderLesbar(const QList<const FieldBinding*>& fields)
{
    for (const FieldBinding* f : fields) {
        const FieldBinding& field = *f;
        if (field.showOnly)
            continue;
        QWidget* w = control(field.control);
        // Texts kept as typed (a provision number, an account number) included.
        if (w && !ZahlGeprueft(field, w))
            return false;
        const bool zahl
            = field.storage == Storage::Number || field.storage == Storage::Integer || field.storage == Storage::Percent;
        if (!zahl && field.storage != Storage::Date && field.storage != Storage::DateTime)
            continue;
        if (!w)
            continue;
        bool ok = true;
        const QVariant wert = FeldWert(field, w, &ok);
        if (!ok)
            return unlesbar(session(), db(), dialogs(), w, zahl);
        // A number its column cannot keep as typed, and that sums and products cannot take.
        if (field.storage == Storage::Number && Decimal::isDecimal(wert)
            && !modTextfeldFormatierung::BetragHaltbar(wert.value<Decimal>())) {
            if (auto* box = qobject_cast<ui::TextBase*>(w))
                box->setBackColor(ui::mandatoryYellow());
            modTextfeldFormatierung::EingabeFehlerMelden(
                session(), db(), dialogs(), *w, modTextfeldFormatierung::kMeldungZuGross);
            return false;
        }
    }
    return true;
}

ColumnValues MaintenanceWindow::Werte(const QList<FieldBinding>& fields, bool neu) const
{
    ColumnValues values;
    for (const FieldBinding& field : fields) {
        if (field.showOnly || (field.insertOnly && !neu) || StatusGesperrt(field))
            continue;
        QWidget* w = field.storage == Storage::Option ? const_cast<MaintenanceWindow*>(this) : control(field.control);
        if (!w)
            continue;
        bool ok = true;
        const QVariant value = FeldWert(field, w, &ok);
        if (!ok)
            throw std::invalid_argument(QStringLiteral("The entry for %1 cannot be read.").arg(field.column).toStdString());
        values.append({ field.column, value });
    }
    return values;
}

QVariant MaintenanceWindow::GetippterSchluessel() const
{
    const KeyBinding& key = m_settings.key;
    if (key.mode == KeyBinding::Mode::Fields)
        return {};
    auto* box = key.control.isEmpty() ? nullptr : control<ui::TextBase>(key.control);
    const bool getippt
        = key.mode == KeyBinding::Mode::Typed || (key.mode == KeyBinding::Mode::TypedOrNumberRange && box && !box->isLocked());
    if (!getippt)
        return {};
    // A key chosen in a lookup combo is its bound value, kept as the text it is ("00123").
    if (auto* combo = qobject_cast<ui::LookupCombo*>(box)) {
        if (!combo->hasValue() || combo->value().isEmpty())
            throw std::invalid_argument(QStringLiteral("No key was chosen for %1.").arg(key.column).toStdString());
        return combo->value();
    }
    const QString text = box ? box->text().trimmed() : QString();
    if (text.isEmpty())
        throw std::invalid_argument(QStringLiteral("No key was entered for %1.").arg(key.column).toStdString());
    return key.text ? QVariant(text) : schluesselWert(text);
}

bool MaintenanceWindow::DatenAnlegenBearbeiten(bool neu, int nurTab)
{
    if (!m_rows)
        return false;
    const int nurSatellit = nurTab >= 0 ? SatellitDesTabs(nurTab) : -1;
    const bool hauptzeile = nurSatellit < 0;
    // What this save writes: the main row with the satellites saved with it, or one tab's row.
    QList<int> satelliten;
    for (int i = 0; i < m_settings.satellites.size(); ++i)
        if (hauptzeile ? m_settings.satellites.at(i).savedWithMain : i == nurSatellit)
            satelliten.append(i);
    QList<const FieldBinding*> felder;
    if (hauptzeile) {
        for (const FieldBinding* f : alleFelder())
            felder.append(f);
        for (int i = 0; i < m_settings.satellites.size(); ++i)
            if (!satelliten.contains(i))
                for (const FieldBinding& f : m_settings.satellites.at(i).fields)
                    felder.removeOne(&f);
    } else {
        for (const FieldBinding& f : m_settings.satellites.at(nurSatellit).fields)
            felder.append(&f);
    }
    if (!Pruefen(neu) || !FelderLesbar(felder) || (hauptzeile && !SperrdatumLesbar()))
        return false;
    Session& s = session();

    // A tab's row that a change finds missing is added: its failure is told as a new row's.
    const bool fehlenderSatz = !hauptzeile && !neu && m_rows && !m_rows->hasSatelliteRow(nurSatellit);

    SaveRequest request;
    request.neu = neu;
    request.writeMain = hauptzeile;
    if (!hauptzeile)
        request.onlySatellites = { nurSatellit };

    // A tab's row belongs to the main row shown; in create mode that is the row saved last, and
    // only while its key is still the one typed (a key typed for the next row is not saved yet).
    if (!hauptzeile && neu && m_settings.key.mode != KeyBinding::Mode::Fields && !m_settings.key.control.isEmpty()) {
        QVariant getippt;
        try {
            getippt = GetippterSchluessel();
        } catch (const std::invalid_argument&) {
        }
        const bool gespeichert = m_zeigtDatensatz && m_rows->main().hasCurrent() && getippt.isValid()
            && db::values::text(m_rows->main().value(m_settings.key.column)) == db::values::text(getippt);
        if (!gespeichert) {
            SaveOutcome keinHauptsatz;
            keinHauptsatz.kind = SaveOutcome::Kind::Refused;
            keinHauptsatz.message = SaveOutcome::kNoMainRow;
            keinHauptsatz.description = HauptzeilenTab();
            ErgebnisMelden(keinHauptsatz, neu);
            return false;
        }
    }

    // The change reason is asked before anything is written; no transaction waits for the person.
    if (neu == m_settings.reasonOnInsert && hauptzeile && m_settings.changeReasons && bolAenderungsgrundAngeben) {
        const qint32 id = m_search.Aenderungsgrund();
        s.lngAenderungsgrundID = id;
        if (id == -1) {
            request.reason.kind = ChangeReason::Kind::Cancelled;
        } else {
            request.reason = { ChangeReason::Kind::Chosen, id };
            s.lngAenderungsgrundID = 0;
        }
    }

    const SaveOutcome outcome = Schreiben(request, [&] {
        // A change needs the row the person sees; after a deletion nothing is shown.
        if (!neu && !m_zeigtDatensatz && hauptzeile)
            throw db::DbError(db::ErrorCategory::NoCurrentRecord,
                QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        if (neu && hauptzeile)
            request.typedKey = GetippterSchluessel();
        if (hauptzeile) {
            request.values = Werte(m_settings.fields, neu);
            if (!m_settings.lockBox.isEmpty()) {
                if (auto* box = control<ui::CheckBox>(m_settings.lockBox))
                    request.values.append({ QStringLiteral("SperreJN"), box->value() == 1 });
                if (auto* date = control<ui::TextBase>(m_settings.lockDate)) {
                    const QString t = date->text().trimmed();
                    request.values.append(
                        { QStringLiteral("DatumSperre"), t.isEmpty() ? QVariant() : QVariant(datumAusText(t, nullptr)) });
                }
            }
        }
        for (int i = 0; i < m_settings.satellites.size(); ++i)
            request.satellites.append(
                satelliten.contains(i) ? Werte(m_settings.satellites.at(i).fields, neu && hauptzeile) : ColumnValues {});
    });
    if (!outcome.saved()) {
        if (outcome.gone && m_settings.addsWhenGone && hauptzeile && !neu) {
            // Deleted by another workstation since it was shown: the boxes are saved as a new row
            // (with its message 0), and message 1 tells that the change is in it.
            if (!DatenAnlegenBearbeiten(true))
                return false;
            if (m_settings.confirmSave)
                modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 1, ui::Icon::Information);
            return true;
        }
        SpeicherFehlerMelden(outcome, neu || fehlenderSatz, nurTab);
        return false;
    }
    // The marks of checks that failed before are gone once the entries are saved.
    for (QWidget* w : ui::allControls(this)) {
        if (auto* box = qobject_cast<ui::TextBase*>(w); box && box->backColor() == ui::mandatoryYellow())
            box->setBackColor(box->isLocked() ? ui::buttonFace() : ui::windowBackground());
    }
    // A tab's row is confirmed by what the save did with it: added (0) or changed (1).
    const bool eingefuegt = hauptzeile ? neu : outcome.insertedSatellites.contains(nurSatellit);
    if (m_settings.confirmSave && (!eingefuegt || m_settings.confirmInsert))
        modLogbuch::MeldungAnzeigen(s, db(), dialogs(), eingefuegt ? 0 : 1, ui::Icon::Information);
    // A tab's row that a change added (it was missing, or deleted meanwhile): the change is in
    // the new row.
    if (m_settings.confirmSave && !hauptzeile && !neu && eingefuegt
        && m_settings.satellites.at(nurSatellit).goneConfirmedAsChange)
        modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 1, ui::Icon::Information);
    if (satelliten.size() == m_settings.satellites.size() && hauptzeile)
        DatensatzAnzeigen();
    else
        GespeichertesAnzeigen(hauptzeile, satelliten, outcome.flagsSet);
    Q_EMIT Gespeichert();
    return true;
}

void MaintenanceWindow::GespeichertesAnzeigen(bool hauptzeile, const QList<int>& satelliten, const QStringList& kennzeichen)
{
    // Only what was saved is shown again: the other tabs keep what was typed there.
    QList<QWidget*> gezeigt;
    const auto merken = [this, &gezeigt](const QList<FieldBinding>& fields) {
        for (const FieldBinding& f : fields)
            if (QWidget* w = control(f.control))
                gezeigt.append(w);
    };
    if (hauptzeile) {
        HauptzeileAnzeigen();
        m_zeigtDatensatz = true;
        merken(m_settings.fields);
        for (const QString& name : { m_settings.key.control, m_settings.lockBox, m_settings.lockDate })
            if (QWidget* w = name.isEmpty() ? nullptr : control(name))
                gezeigt.append(w);
    }
    for (int i : satelliten) {
        SatellitAnzeigen(i);
        merken(m_settings.satellites.at(i).fields);
    }
    for (const FieldBinding& field : std::as_const(m_settings.fields)) {
        if (!kennzeichen.contains(field.column, Qt::CaseInsensitive))
            continue;
        if (QWidget* w = control(field.control)) {
            ZeigeFeld(field, w, m_rows->main().value(field.column));
            gezeigt.append(w);
        }
    }
    if (hauptzeile) {
        KinderlistenFuellen();
        StatusSperren();
        headRules();
        NachAnzeigen();
    }
    StandMerken(gezeigt);
}

void MaintenanceWindow::MarkePruefen(db::UnitOfWork& unit) const
{
    if (!m_oeffnung.geoeffnet() || !m_settings.belegart || !m_rows || m_rows->documentKey() != m_geoeffnet)
        return;
    const std::optional<document::Marke> marke = document::Bearbeitungsmarke(unit, *m_settings.belegart, m_geoeffnet);
    if (marke && marke->kennung == m_oeffnung.kennung)
        return;
    // Who holds the document now, where and since when, as far as its mark tells (none: it was
    // released, or another step moved it on).
    QString halter;
    if (marke && !marke->text().isEmpty())
        halter = modLogbuch::Meldung(session(), db(), document::kMeldungBearbeiter) + u' ' + marke->text();
    throw SaveRefusal(kMeldungNichtMehrGeoeffnet, halter);
}

SaveOutcome MaintenanceWindow::Schreiben(SaveRequest& request, const std::function<void()>& ausfuellen)
{
    SaveOutcome outcome;
    try {
        ausfuellen();
        SaveHooks hooks;
        hooks.before = [this](db::UnitOfWork& unit, db::TableCursor& row, bool n) {
            // A document's head is saved only while this window still holds its mark.
            if (!n)
                MarkePruefen(unit);
            VorSpeichern(unit, row, n);
        };
        hooks.after = [this](db::UnitOfWork& unit, db::TableCursor& row, bool n) { NachSpeichern(unit, row, n); };
        hooks.missingSatellite = [this](db::UnitOfWork& unit, int i, db::TableCursor& rows, db::TableCursor& main) {
            SatellitFehlt(unit, i, rows, main);
        };
        const int lines = m_settings.documentLines();
        hooks.beforeLine = [this, lines](db::UnitOfWork& unit, const QVariantList& head, LineRequest& line) {
            MarkePruefen(unit);
            beforeLineWritten(unit, lines, head, line);
        };
        hooks.afterLine = [this, lines](db::UnitOfWork& unit, const QVariantList& head, const QVariantList& key,
                              const LineRequest& line) { afterLineWritten(unit, lines, head, key, line); };
        outcome = m_rows->save(request, hooks);
    } catch (const std::exception& e) {
        // A box that could not be read: nothing was written.
        outcome = Fehlschlag(e);
    }
    return outcome;
}

QString MaintenanceWindow::HauptzeilenTab() const
{
    // The tab page that holds the key names where the main row is saved.
    auto* tabs = m_settings.tabControl.isEmpty() ? nullptr : control<ui::TabControl>(m_settings.tabControl);
    QWidget* schluessel = m_settings.key.control.isEmpty() ? nullptr : control(m_settings.key.control);
    if (!tabs || !schluessel)
        return {};
    for (int i = 0; i < m_tabPages.size(); ++i)
        if (m_tabPages.at(i)->isAncestorOf(schluessel))
            return QStringLiteral(" (Registerkarte \"%1\")").arg(tabs->tabCaption(i));
    return {};
}

Fehlerprofil MaintenanceWindow::Tabprofil(int tab) const
{
    Fehlerprofil profil = m_settings.speichern;
    for (const TabLog& log : std::as_const(m_settings.tabLogs))
        if (tab >= 0 && log.tab == tab) {
            profil.funktion = log.function;
            profil.eintrag = log.entry;
        }
    return profil;
}

bool MaintenanceWindow::SpeicherLog(const Fehlerprofil& profil, const SaveOutcome& outcome)
{
    Session& s = session();
    QString eintrag = profil.eintrag;
    if (m_settings.logEntryWithKey && !m_settings.key.control.isEmpty())
        if (auto* box = control<ui::TextBase>(m_settings.key.control))
            eintrag += box->text();
    const QString funktion = profil.mitFenstername ? profil.funktion + m_settings.logJoin + systemName() : profil.funktion;
    return modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(), funktion, eintrag,
        outcome.errorNumber, outcome.description, s.strAnwender, profil.details, 0);
}

void MaintenanceWindow::SpeicherFehlerMelden(const SaveOutcome& outcome, bool neu, int tab)
{
    FehlerMelden(Tabprofil(tab), outcome, neu);
}

void MaintenanceWindow::TabFehlerMelden(int tab, const std::exception& e, bool neu)
{
    SpeicherFehlerMelden(Fehlschlag(e), neu, tab);
}

void MaintenanceWindow::SchrittFehlerMelden(
    const QString& schritt, qint32 nummer, const QString& beschreibung, const QString& zusatz)
{
    Fehlerprofil profil = m_settings.speichern;
    for (const Aktionsprofil& a : std::as_const(m_settings.schritte))
        if (a.aktion == schritt)
            profil = a.profil;
    profil.eintrag += zusatz;
    SaveOutcome outcome;
    outcome.kind = SaveOutcome::Kind::Failed;
    outcome.errorNumber = nummer;
    outcome.description = beschreibung;
    FehlerMelden(profil, outcome, true);
}

// One report for every save of the window: the head's, a line's, a box stored on leaving.
bool MaintenanceWindow::ErgebnisMelden(const SaveOutcome& outcome, bool neu)
{
    return FehlerMelden(m_settings.speichern, outcome, neu, true);
}

bool MaintenanceWindow::FehlerMelden(const Fehlerprofil& profil, const SaveOutcome& outcome, bool neu, bool konfliktOhneBox)
{
    Session& s = session();
    // The log-book row with the profile's box, then the profile's message (none where it says so).
    const auto geloggtMelden = [&](bool art) {
        const bool geloggt = SpeicherLog(profil, outcome);
        if (const qint32 meldung = profil.meldung(geloggt, art, m_bolAnlegen); meldung != Fehlerprofil::kKeine)
            modLogbuch::MeldungAnzeigen(s, db(), dialogs(), meldung, ui::Icon::Critical);
    };
    switch (outcome.kind) {
    case SaveOutcome::Kind::Saved:
        return true;
    case SaveOutcome::Kind::Refused:
        // no main row yet: the message, and the tab that stores the main row where one does
        if (outcome.message == SaveOutcome::kNoMainRow) {
            dialogs().message(
                modLogbuch::Meldung(s, db(), kMeldungHauptsatzFehlt) + outcome.description, ui::Icon::Critical, ui::kTitle);
        } else if (outcome.message == 21 && profil.integritaet == Integritaet::AlsFehler) {
            // a save that tests for no refusal by the database's rules: a failure as any other
            geloggtMelden(neu);
        } else {
            if (outcome.message == 21 && profil.integritaet == Integritaet::Protokolliert)
                SpeicherLog(profil, outcome);
            AbweisungMelden(s, db(), dialogs(), outcome);
        }
        break;
    case SaveOutcome::Kind::Conflict:
        // A row changed or deleted meanwhile is a failed change; the person reads the system's
        // message, what the database said goes to the log book.
        if (konfliktOhneBox) {
            // a line's or a box's: the log-book row without the box, then message 4
            Fehlerprofil schlicht = profil;
            schlicht.details = false;
            SpeicherLog(schlicht, outcome);
            modLogbuch::MeldungAnzeigen(s, db(), dialogs(), 4, ui::Icon::Critical);
        } else {
            geloggtMelden(profil.integritaet == Integritaet::AlsFehler ? neu : false);
        }
        break;
    case SaveOutcome::Kind::Failed:
        geloggtMelden(neu);
        break;
    }
    return false;
}

} // namespace tarvik::services::frame
