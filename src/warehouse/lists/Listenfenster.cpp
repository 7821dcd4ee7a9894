/*
 * Turns database rows into list text and wraps reading, exporting and printing for the windows
 * built on it. ListeFuellen sets the columns through SpaltenSetzen and formats each value with
 * Zelle; Exportieren builds its file name with Namensteil. BerichtDrucken reads its rows inside
 * Versuchen and prints only if that succeeded. The state kept between calls is the report
 * commands, created on first use, and the opener for exported files.
 */
#include "warehouse/lists/Listenfenster.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "services/modLogbuch.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

namespace tarvik::warehouse {

using services::frame::Action;
using services::frame::FunctionEntry;

Listenfenster::Listenfenster(const QString& systemName, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
    services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(systemName, session, dialogs, search, std::move(dokumentation), parent)
{
}

// A null, or a value that cannot be read as the number or date asked for, gives an empty cell and
// not an error.
QString Listenfenster::Zelle(const QVariant& value, Form form)
{
    switch (form) {
    case Form::Wie:
        // Numbers and dates are picked out before the general text conversion, which would
        // otherwise handle them too. Unlike Form::Text, the remaining text is not trimmed.
        if (db::values::isNull(value))
            return {};
        // a stored number with the German comma, as the windows show numbers
        if (Decimal::isDecimal(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const std::optional<Decimal> d = Decimal::fromVariant(value);
            return d ? d->toGerman() : QString();
        }
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
            return datumText(db::values::date(value));
        return db::values::text(value);
    case Form::Text:
        return db::values::isNull(value) ? QString() : db::values::text(value).trimmed();
    case Form::Zahl: {
        const std::optional<Decimal> d = Decimal::fromVariant(value);
        // Halves round away from zero: 1234.565 becomes "1.234,57" and -0.005 becomes "-0,01".
        return d ? d->toString(Notation::German, 2, Rounding::HalfAwayFromZero, true) : QString();
    }
    case Form::Marke:
        return db::values::boolean(value) ? QStringLiteral("X") : QString();
    case Form::Datum: {
        const QDateTime d = db::values::date(value);
        return d.isValid() ? DatumText(d.date()) : QString();
    }
    }
    return {};
}

// "A/B" becomes "A_B" and "..." becomes "_.". Trimming comes last and works on each part, so " - "
// shrinks to "-", while a tab has already become "_". A single dot stays, which keeps ".csv"
// intact.
QString Listenfenster::Namensteil(const QString& text)
{
    QString t = text;
    t.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    while (t.contains(QStringLiteral("..")))
        t.replace(QStringLiteral(".."), QStringLiteral("_"));
    return t.trimmed();
}

ui::LookupCombo* Listenfenster::kombo(const QString& name) const
{
    return control<ui::LookupCombo>(name);
}

// Gives the bound value for procedure parameters, where anzeige gives the visible text. An unknown
// combo name counts as no choice.
QString Listenfenster::wert(const QString& combo) const
{
    auto* box = kombo(combo);
    return box && box->hasValue() ? box->value() : QString();
}

QString Listenfenster::anzeige(const QString& combo) const
{
    auto* box = kombo(combo);
    return box && box->hasValue() ? box->text() : QString();
}

// Each pair takes two grid columns, so the next pair in the same row starts at column + 2.
ui::LookupCombo* Listenfenster::KomboAnlegen(
    QWidget* owner, QGridLayout* grid, int row, int column, const QString& name, int labelIndex)
{
    grid->addWidget(ui::makeControl<QLabel>(owner, QStringLiteral("lblDaten"), labelIndex), row, column);
    auto* box = ui::makeControl<ui::LookupCombo>(owner, name);
    box->setMinimumWidth(200);
    grid->addWidget(box, row, column + 1);
    return box;
}

void Listenfenster::SpaltenSetzen(ui::ListView& liste, const QList<Spalte>& spalten)
{
    // Only the number of columns and the first heading are compared; tables that agree in both
    // count as the same and the existing columns stay untouched. `spalten` must not be empty, as
    // first() needs an entry.
    if (liste.columnCount() == spalten.size() && liste.headerText(0) == QString::fromUtf8(spalten.first().kopf))
        return;
    liste.clearAll();
    for (const Spalte& s : spalten)
        liste.addColumn(QString::fromUtf8(s.kopf), s.breite);
}

// Each row gets one cell per entry of `spalten`, in that order, so cells and headings stay
// aligned. All rows are formatted first and added in one call; an empty result leaves just the
// headings.
void Listenfenster::ListeFuellen(ui::ListView& liste, const QList<Spalte>& spalten, const db::RowSet& rs)
{
    SpaltenSetzen(liste, spalten);
    liste.clearItems();
    QList<QStringList> zeilen;
    zeilen.reserve(rs.size());
    for (const db::Row r : rs) {
        QStringList z;
        z.reserve(spalten.size());
        for (const Spalte& s : spalten)
            z.append(Zelle(r.value(QString::fromLatin1(s.quelle)), s.form));
        zeilen.append(z);
    }
    liste.addItems(zeilen);
}

std::optional<QDate> Listenfenster::DatumLesen(const QString& name)
{
    auto* box = control<ui::TextBox>(name);
    const QDate d = box ? ui::TextBox::parseDate(box->text().trimmed()) : QDate();
    if (d.isValid())
        return d;
    // A missing box ends here as well, with the message but without a focus change. Callers must
    // test the result before using the date.
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 114, ui::Icon::Critical);
    if (box)
        box->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

// Catches only std::exception; anything else reaches the caller. Nothing is undone, so whatever
// `schritt` did before it threw remains.
bool Listenfenster::Versuchen(const QString& funktion, const std::function<void()>& schritt)
{
    try {
        schritt();
        return true;
    } catch (const std::exception& e) {
        Session& s = session();
        const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
        // The source reads, for example, "ListeDrucken aus: " followed by the system name.
        services::modLogbuch::LogbuchSchreiben(s, db(), dialogs(), s.strComputer, QDateTime::currentDateTime(),
            funktion + QStringLiteral(" aus: ") + systemName(), QStringLiteral("Fehler beim Lesen der Liste"), f.nummer,
            f.beschreibung, s.strAnwender, false, 13);
        return false;
    }
}

bool Listenfenster::Exportieren(const ui::ListView& liste, printing::modExport::Bereich bereich, const QStringList& teile)
{
    if (liste.rowCount() == 0)
        return false;
    QString name;
    // Joined without separators, so callers pass them as parts: "A/B", "-", "x", ".csv" gives
    // "A_B-x.csv".
    for (const QString& t : teile)
        name += Namensteil(t);
    return printing::modExport::ListeExportieren(session(), db(), dialogs(), liste, bereich, name, m_oeffner);
}

Listenfenster::~Listenfenster() = default;

std::optional<printing::DruckErgebnis> Listenfenster::BerichtDrucken(
    const QString& befehl, const QVariantList& werte, const QString& bericht, bool vorschau, bool zweiterPfad)
{
    // Declared outside the step so the rows outlive it and the closing of the command.
    db::RowSet rows;
    const bool gelaufen = Versuchen(QStringLiteral("ListeDrucken"), [&] {
        // Created inside the step, so a failure here is logged like a failed command. Commands set
        // beforehand through setBerichtsbefehle are kept.
        if (!m_befehle)
            m_befehle = std::make_unique<printing::ReportCommands>(session());
        rows = m_befehle->run(befehl, werte);
        m_befehle->close(befehl);
    });
    // Stops only after a failure; an empty result still goes on to the print path. Printing runs
    // outside Versuchen, so its exceptions reach the caller.
    if (!gelaufen)
        return std::nullopt;
    printing::PrintContext ctx = Druckkontext(session(), db(), dialogs(), this);
    return zweiterPfad ? printing::modDrucken2::Drucken(ctx, bericht, rows, false, vorschau)
                       : printing::modDrucken::Drucken(ctx, bericht, rows, false, vorschau);
}

FunctionEntry Listenfenster::Eintrag(int art, const char* id, Action action, std::function<void()> eigen)
{
    FunctionEntry e;
    e.kind = art;
    e.id = QString::fromLatin1(id);
    e.action = action;
    e.custom = std::move(eigen);
    return e;
}

} // namespace tarvik::warehouse
