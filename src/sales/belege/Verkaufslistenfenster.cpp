/*
 * Gives the sales document windows their common behaviour: messages by number, the report of a
 * processing step, form fields, opening further windows and loading a work list. A window loads
 * its heads through Arbeitsliste(), which takes the selection from the window's combos and period
 * and turns each row into cells with a function the window supplies. When a row is still marked
 * after loading, the list's click signal is sent again, so the positions follow by the same path
 * as after a click. Results of a step in the document chain come back as an Ergebnis and go
 * through Melden().
 */
#include "sales/belege/Verkaufslistenfenster.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/modLogbuch.h"
#include "services/modVerarbeitungsstatus.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/TextBox.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace tarvik::sales {

void Verkaufslistenfenster::Info(qint32 nummer)
{
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), nummer, ui::Icon::Information);
}

void Verkaufslistenfenster::Bestaetigen(qint32 nummer, qint32 jahr, qint64 belegNr)
{
    dialogs().message(
        services::modLogbuch::Meldung(session(), db(), nummer) + u' ' + QString::number(jahr) + u'-' + QString::number(belegNr),
        ui::Icon::Information);
}

void Verkaufslistenfenster::Fehlermeldung(qint32 nummer)
{
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), nummer, ui::Icon::Critical);
}

// The last argument of question() is false, and the answer is passed on as it comes; callers treat
// false as "do not go on".
bool Verkaufslistenfenster::Frage(qint32 nummer)
{
    return dialogs().question(services::modLogbuch::Meldung(session(), db(), nummer), ui::Icon::Question, ui::kTitle, false);
}

// The order is fixed: entries logged on the way first, then the failure itself, then the step's
// messages. A failure without a routine name writes no log-book row and brings no box of its own,
// so such a step has to explain itself through its messages.
void Verkaufslistenfenster::Melden(const modVerkauf::Ergebnis& r, const QList<qint32>& info, qint32 nachFehler)
{
    Session& s = session();
    // failures logged on the way, which did not end the step: their row and box, no message
    for (const modVerkauf::Ergebnis::Protokollzeile& z : r.protokoll)
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(), z.funktion,
            z.eintrag, z.fehlernummer, z.fehler, s.strAnwender, true, 0);
    if (r.ausgang == modVerkauf::Ausgang::Fehlgeschlagen && !r.funktion.isEmpty()
        && r.fehlernummer == db::DbError::ConnectionFailedNumber) {
        // a lost connection is told as everywhere: its log-book row, then message 55
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(), r.funktion,
            r.eintrag, r.fehlernummer, r.fehler, s.strAnwender, false, services::modLogbuch::kMeldungVerbindungVerloren);
    } else if (r.ausgang == modVerkauf::Ausgang::Fehlgeschlagen && !r.funktion.isEmpty()) {
        // The result tells whether the row could be written. It matters only without `nachFehler`:
        // that message is shown in either case and takes the place of the general one.
        const bool geloggt = services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer,
            QDateTime::currentDateTime(), r.funktion, r.eintrag, r.fehlernummer, r.fehler, s.strAnwender, true, 0);
        if (nachFehler != 0)
            Fehlermeldung(nachFehler);
        else if (!geloggt)
            Fehlermeldung(modVerkauf::Meldung::Fehler);
    }
    for (const qint32 m : r.meldungen) {
        // A number missing from `info` is shown as an error. With the default empty list that
        // holds for every message of the step.
        if (info.contains(m))
            Info(m);
        else
            Fehlermeldung(m);
    }
}

// Takes the control's name with or without an index in brackets. The label goes into `column` and
// the box into `column + 1`; a negative `label` leaves the first cell empty, so the boxes stay in
// line.
ui::TextBox* Verkaufslistenfenster::Feld(
    QWidget* owner, QGridLayout* grid, int row, int column, const QString& name, int label, bool locked)
{
    if (label >= 0)
        grid->addWidget(ui::makeControl<QLabel>(owner, QStringLiteral("lblDaten"), label), row, column);
    // "txtDaten(12)" has its bracket at 8: left(8) gives "txtDaten", mid(9) gives "12)", and
    // without the last character 12 remains as the index. A name without a bracket makes a control
    // without an index.
    const qsizetype klammer = name.indexOf(u'(');
    auto* box = klammer < 0 ? ui::makeControl<ui::TextBox>(owner, name)
                            : ui::makeControl<ui::TextBox>(owner, name.left(klammer), name.mid(klammer + 1).chopped(1).toInt());
    box->setLocked(locked);
    grid->addWidget(box, row, column + 1);
    return box;
}

services::frame::MaintenanceWindow* Verkaufslistenfenster::Oeffnen(
    const QString& name, const std::function<services::frame::MaintenanceWindow*()>& machen)
{
    services::frame::MaintenanceWindow* w = nullptr;
    if (windowDirectory().open)
        w = windowDirectory().open(name);
    // Reached without a registry, and also when the registry returns no window for this name.
    if (!w) {
        // Read before the new window exists, so that it is the control the user came from;
        // setOpener() receives it together with this window.
        QWidget* fokus = focusIn(this);
        // The window made here belongs to this one and lives in m_eigene until this window is
        // destroyed. The caller gets a plain pointer and must not delete it.
        m_eigene.emplace_back(machen());
        w = m_eigene.back().get();
        w->setOpener(this, fokus);
    }
    m_geoeffnet[name] = w;
    return w;
}

services::frame::MaintenanceWindow* Verkaufslistenfenster::geoeffnet(const QString& name) const
{
    // The map holds QPointers, so a window destroyed in the meantime yields null, just like a name
    // that was never opened.
    const auto it = m_geoeffnet.find(name);
    return it == m_geoeffnet.end() ? nullptr : it->second.data();
}

void Verkaufslistenfenster::Kalenderwoche(const QString& datum, const QString& woche)
{
    // weekNumber() counts ISO weeks: a 1 January that falls on a Friday belongs to week 53 of the
    // year before. Text that is no valid date empties the week box and so removes an outdated
    // week.
    const QDate d = ui::TextBox::parseDate(control<ui::TextBox>(datum)->text().trimmed());
    control<ui::TextBox>(woche)->setText(d.isValid() ? QString::number(d.weekNumber()) : QString());
}

modVerkauf::Kontext Verkaufslistenfenster::Kontext()
{
    // The print function captures `this`, so the context must not outlive the window. Through it a
    // step of the chain prints by the window's own BerichtDrucken().
    return { session(), db(), [this](const modVerkauf::Druck& d) { BerichtDrucken(d.befehl, d.werte, d.bericht, d.vorschau); } };
}

QString Verkaufslistenfenster::Woche(const QVariant& v)
{
    const QDateTime d = db::values::date(v);
    return d.isValid() ? QString::number(d.date().weekNumber()) : QString();
}

QString Verkaufslistenfenster::Statustext(qint64 status)
{
    return services::modVerarbeitungsstatus::VerarbeitungsstatusAbfragen(
        session(), db(), QStringLiteral("Verkauf"), qint32(status));
}

void Verkaufslistenfenster::Arbeitslistentexte(const QString& titel)
{
    setWindowTitle(titel);
    setCaptions({ { "lblDaten(0)", "Mandant:" }, { "lblDaten(1)", "Standort:" }, { "lblDaten(2)", "Liefertermin von:" },
        { "lblDaten(3)", "KW:" }, { "lblDaten(4)", "Liefertermin bis:" }, { "lblDaten(5)", "KW:" },
        { "optStatus(0)", "Nach Status" }, { "optStatus(1)", "Alles Anzeigen" }, { "frmAuswahl", "Auswahl" } });
}

// Lists are emptied before the selection is checked, so an incomplete selection never leaves rows
// of an earlier one on the screen.
void Verkaufslistenfenster::Arbeitsliste(const QString& funktion, const QString& koepfe, const QString& procedure, qint32 vaVon,
    qint32 vaBis, const std::function<QStringList(const db::Row&)>& zeile)
{
    auto* liste = control<ui::ListView>(koepfe);
    liste->clearItems();
    control<ui::ListView>(QStringLiteral("lvPositionen"))->clearItems();
    const auto zeitraum = Zeitraum();
    const QString standort = wert(QStringLiteral("cmbStandorte"));
    if (zeitraum && !standort.isEmpty()) {
        Versuchen(funktion, [&] {
            const db::RowSet rs = db().call(procedure,
                { { QStringLiteral("@Mandant"), wert(QStringLiteral("cmbMandanten")).toInt() },
                    { QStringLiteral("@StandortID"), standort.toInt() },
                    { QStringLiteral("@LieferterminVon"), QDateTime(zeitraum->first, QTime(0, 0)) },
                    { QStringLiteral("@LieferterminBis"), QDateTime(zeitraum->second, QTime(0, 0)) },
                    { QStringLiteral("@VAVon"), vaVon }, { QStringLiteral("@VABis"), vaBis } });
            for (const db::Row r : rs) {
                const int i = liste->addItem(zeile(r));
                // `vaVon` does double duty: it is the lower status limit of the query and the mark
                // of a document not yet worked on. Raising it also changes which rows get the file
                // icon.
                const bool neu = r.integer(QStringLiteral("Verarbeitungsstatus")) == vaVon;
                liste->topLevelItem(i)->setIcon(
                    0, style()->standardIcon(neu ? QStyle::SP_FileIcon : QStyle::SP_DialogApplyButton));
            }
        });
    }
    // Stands outside the condition above, so that the button is also switched off when nothing was
    // loaded.
    control(QStringLiteral("cmdAusfuehren"))->setEnabled(liste->rowCount() > 0);
    // the row marked before the reload is marked again: its positions are shown again with it
    if (const int row = liste->selectedRow(); row >= 0)
        Q_EMIT liste->rowClicked(row);
}

// Returns thirteen cells whose order must match the first thirteen columns of the list; callers
// append their own cells behind them. A cell inserted here shifts the columns of each list that
// uses it.
QStringList Verkaufslistenfenster::Kopfzellen(const db::Row& r, const QString& nummer)
{
    const qint64 status = r.integer(QStringLiteral("Verarbeitungsstatus"));
    return { Text(r.value(nummer)), Text(r.value(QStringLiteral("AuftragsNr"))), Text(r.value(QStringLiteral("KundenID"))),
        Text(r.value(QStringLiteral("Name1"))) + u' ' + Text(r.value(QStringLiteral("Strasse"))),
        Datum(r.value(QStringLiteral("Liefertermin"))), Woche(r.value(QStringLiteral("Liefertermin"))),
        Text(r.value(QStringLiteral("Auftragsart"))), Text(r.value(QStringLiteral("Versandart"))), QString::number(status),
        Statustext(status), Text(r.value(QStringLiteral("BestellNrKunde"))), Text(r.value(QStringLiteral("Anwender"))),
        Datum(r.value(QStringLiteral("DatumAnlage"))) };
}

QStringList Verkaufslistenfenster::Lagerzellen(const db::Row& r)
{
    const qint64 status = r.integer(QStringLiteral("Verarbeitungsstatus"));
    // These sixteen cells follow those the caller puts in front, so their order is tied to the
    // tail of the position columns.
    return { Text(r.value(QStringLiteral("Mengeneinheit"))),
        r.boolean(QStringLiteral("NRArtikelJN")) ? QStringLiteral("X") : QString(), QString::number(status), Statustext(status),
        Text(r.value(QStringLiteral("BuchungsID"))), Text(r.value(QStringLiteral("Charge"))),
        Datum(r.value(QStringLiteral("Verfalldatum"))), Datum(r.value(QStringLiteral("Liefertermin"))),
        Woche(r.value(QStringLiteral("Liefertermin"))), Text(r.value(QStringLiteral("Lager"))),
        Text(r.value(QStringLiteral("Lagerbereich"))), Text(r.value(QStringLiteral("Lagerzone"))),
        Text(r.value(QStringLiteral("Stellplatz"))),
        r.isNull(QStringLiteral("Gewicht")) ? QString() : Menge(r.value(QStringLiteral("Gewicht"))),
        Text(r.value(QStringLiteral("Packmittel"))), Text(r.value(QStringLiteral("Verpackungsart"))) };
}

// Also gives -1 when the list does not exist or its marked row lies beyond the rows now present,
// so callers need to test only for a negative value.
int Verkaufslistenfenster::Zeile(const QString& liste) const
{
    auto* lv = control<ui::ListView>(liste);
    const int row = lv ? lv->selectedRow() : -1;
    return row >= 0 && row < lv->rowCount() ? row : -1;
}

} // namespace tarvik::sales
