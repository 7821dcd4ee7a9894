/*
 * Builds the shared parts of partner windows: labels, function entries, number checks, list cells,
 * layout and columns. Number boxes are found by name and passed to ZahlPruefen, either together
 * until one fails or singly when the focus leaves. Cell values go through Decimal, which does the
 * rounding and German notation. The frame stacks the content, the status area and a bottom row
 * with function box and navigation.
 */
#include "articles/PartnerFenster.h"

#include "core/Decimal.h"
#include "db/RowSet.h"
#include "services/frame/StandardControls.h"
#include "services/modTextfeldFormatierung.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/TextBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::articles::fenster {

using services::modTextfeldFormatierung::ZahlPruefen;

namespace {
// A name without parentheses keeps index -1; "lblDaten(2)" gives "lblDaten" and 2. Text between
// the parentheses that is no number gives 0.
std::pair<QString, int> geteilt(const QString& name)
{
    const int open = name.indexOf(u'(');
    if (open < 0)
        return { name, -1 };
    return { name.left(open), name.mid(open + 1, name.size() - open - 2).toInt() };
}
} // namespace

QLabel* label(QWidget* parent, const QString& name)
{
    const auto [base, index] = geteilt(name);
    return ui::makeControl<QLabel>(parent, base, index);
}

// Without a control the label is centred. The minimum height decides, not the current one, so it
// must be set on the control beforehand.
Qt::Alignment labelAusrichtung(const QWidget* control)
{
    return control && control->minimumHeight() > 40 ? Qt::AlignTop : Qt::AlignVCenter;
}

// The id is copied as Latin-1 text, so the pointer need only be valid during the call; custom is
// moved into the entry.
services::frame::FunctionEntry eintrag(int kind, const char* id, services::frame::Action action, int tab,
    std::function<void()> custom)
{
    services::frame::FunctionEntry e;
    e.kind = kind;
    e.id = QString::fromLatin1(id);
    e.action = action;
    e.tab = tab;
    e.custom = std::move(custom);
    return e;
}

bool ZahlenPruefen(const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& window,
    const QStringList& boxes)
{
    for (const QString& name : boxes) {
        auto* box = qobject_cast<ui::TextBase*>(ui::findControl(&window, name));
        if (!box || box->text().trimmed().isEmpty())
            continue;
        if (!ZahlPruefen(session, db, dialogs, *box)) {
            // The colour is set only here on failure; a box that passes keeps whatever colour it
            // has.
            box->setBackColor(ui::mandatoryYellow());
            return false;
        }
    }
    return true;
}

void ZahlpruefungBeimVerlassen(const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& window,
    const QStringList& boxes)
{
    for (const QString& name : boxes) {
        if (auto* box = qobject_cast<ui::TextBase*>(ui::findControl(&window, name))) {
            // Each call adds another connection, so calling this twice for a box would check it
            // twice on leaving.
            QObject::connect(box, &ui::TextBase::focusOut, box, [&session, &db, &dialogs, box] {
                if (!box->text().trimmed().isEmpty())
                    ZahlPruefen(session, db, dialogs, *box);
            });
        }
    }
}

QString zahlZelle(const QVariant& value, int places)
{
    if (db::values::isNull(value))
        return {};
    std::optional<Decimal> d;
    try {
        // A failed conversion leaves d empty, and the value then appears as its plain text.
        d = Decimal::fromVariant(value);
    } catch (const DecimalError&) {
    }
    if (!d)
        return db::values::text(value);
    // Ties move away from zero: 2.345 at two places becomes 2,35 and -2.345 becomes -2,35. The
    // last argument is true only when a number of places is given.
    return d->toString(Notation::German, places, Rounding::HalfAwayFromZero, places >= 0);
}

void RahmenAnlegen(QWidget& window, QWidget* inhalt)
{
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(inhalt, 1);
    // The creation and change data take the room they need; the rest goes to the data.
    QWidget* status = services::frame::StatusErstellen(&window);
    // The cap of 150 pixels keeps the status area from taking height from the content, which has
    // the only stretch in this layout.
    status->setMaximumHeight(150);
    layout->addWidget(status);
    auto* unten = new QHBoxLayout;
    // The function box takes the spare width; the navigation keeps its own and sits at the bottom
    // of the row.
    unten->addWidget(services::frame::FunktionsboxErstellen(&window), 1);
    unten->addWidget(services::frame::NavigationErstellen(&window), 0, Qt::AlignBottom);
    layout->addLayout(unten);
}

void SpaltenAnlegen(ui::ListView& list, const QList<std::pair<QString, int>>& columns)
{
    // Makes repeated calls harmless to a list already set up; the caption test catches a list
    // whose column count matches but has no titles yet.
    if (list.columnCount() == columns.size() && !list.headerText(0).isEmpty())
        return;
    list.clearAll();
    for (const auto& [header, width] : columns)
        list.addColumn(header, width);
}

} // namespace tarvik::articles::fenster
