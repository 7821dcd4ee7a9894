/*
 * Gives article windows their labels, number checks, list cells, layout and client combo. Names
 * such as "lblDaten(2)" are split into base and index before a label is made. The two number
 * checks share ZahlPruefen: one runs over the boxes on demand and stops at the first failure, the
 * other hangs on each box's focusOut. Cell values arrive as variants, become Decimals and are then
 * written digit by digit.
 */
#include "articles/Fenster.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/RowSet.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/frame/StandardControls.h"
#include "services/modComboboxen.h"
#include "services/modPflichtfelder.h"
#include "services/modTextfeldFormatierung.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::articles::fenster {

using services::modTextfeldFormatierung::ZahlPruefen;

namespace {
// Index -1 stands for a name without parentheses. "lblDaten(2)" has its parenthesis at 8 and size
// 11, so mid(9, 1) yields "2". The closing parenthesis must be the last character.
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

Qt::Alignment labelAusrichtung(const QWidget* control)
{
    return control && control->minimumHeight() > 40 ? Qt::AlignTop : Qt::AlignVCenter;
}

bool ZahlenPruefen(const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& window, const QStringList& boxes)
{
    for (const QString& name : boxes) {
        // Names that lead to no text box are skipped like empty boxes, so a misspelt name goes
        // unchecked.
        auto* box = qobject_cast<ui::TextBase*>(ui::findControl(&window, name));
        if (!box || box->text().trimmed().isEmpty())
            continue;
        if (!ZahlPruefen(session, db, dialogs, *box)) {
            box->setBackColor(ui::mandatoryYellow());
            return false;
        }
    }
    return true;
}

void ZahlpruefungBeimVerlassen(
    const Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget& window, const QStringList& boxes)
{
    for (const QString& name : boxes) {
        if (auto* box = qobject_cast<ui::TextBase*>(ui::findControl(&window, name))) {
            // The lambda keeps references: session, db and dialogs must outlive the box. With the
            // box as context, the connection ends with it. The result is ignored, so leaving a box
            // is not prevented.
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
        d = Decimal::fromVariant(value);
    } catch (const DecimalError&) {
    }
    // A value that is no number is shown as its plain text instead of failing the list.
    return d ? zahlZelle(*d, places) : db::values::text(value);
}

// Written straight from the millionths: long lists show thousands of these.
QString zahlZelle(const Decimal& value, int places)
{
    constexpr int kScale = Decimal::kScale;
    qint64 units = value.units();
    const bool negative = units < 0;
    // Negating in unsigned arithmetic also holds for the smallest qint64, whose positive
    // counterpart does not fit a qint64.
    quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    int shown = places;
    if (places >= 0 && places < kScale) {
        quint64 step = 1;
        for (int i = places; i < kScale; ++i)
            step *= 10;
        // With two places the step is 10000: 1.235 is 1235000 units, plus 5000 is 1240000, which
        // stays and later reads "1,24".
        magnitude = (magnitude + step / 2) / step * step; // half away from zero
    }
    const quint64 whole = magnitude / quint64(Decimal::kOne);
    quint64 fraction = magnitude % quint64(Decimal::kOne);
    if (places < 0) {
        shown = kScale;
        // Trailing zeros go: 500000 becomes 5 with one place shown. A zero fraction ends at no
        // places, hence no comma.
        while (shown > 0 && fraction % 10 == 0) {
            fraction /= 10;
            --shown;
        }
    } else if (shown < kScale) {
        for (int i = shown; i < kScale; ++i)
            fraction /= 10;
    }
    QString digits = QString::number(whole);
    // Dots are set from the right, so inserting one does not shift the positions still to come:
    // 1234567 gives 1234.567, then 1.234.567.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u'.');
    QString text;
    text.reserve(digits.size() + shown + 2);
    // Tested after rounding, so that -0.001 at two places reads "0,00" without a minus.
    if (negative && (whole != 0 || fraction != 0))
        text.append(u'-');
    text.append(digits);
    if (shown > 0) {
        text.append(u',');
        // The padding restores leading zeros lost in the integer: 1.05 has fraction 5 and needs
        // "05". Places beyond the scale are filled with zeros below.
        text.append(QString::number(fraction).rightJustified(std::min(shown, kScale), u'0'));
        for (int i = kScale; i < shown; ++i)
            text.append(u'0');
    }
    return text;
}

void RahmenAnlegen(QWidget& window, QWidget* inhalt)
{
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(inhalt, 1);
    // The footer takes the room it needs; the rest goes to the data.
    layout->addWidget(services::frame::FusszeileErstellen(&window));
}

void SpaltenAnlegen(ui::ListView& list, const QList<std::pair<QString, int>>& columns)
{
    // A list that already has this many columns and a first caption is left as it is, even if the
    // captions or widths passed in differ.
    if (list.columnCount() == columns.size() && !list.headerText(0).isEmpty())
        return;
    // One line a row: the view need not measure each of thousands of rows.
    list.setUniformRowHeights(true);
    list.clearAll();
    for (const auto& [header, width] : columns)
        list.addColumn(header, width);
}

void MandantFestlegen(ui::WorkingWindow& window, db::Database& db, bool bolAnlegen)
{
    Session& s = window.session();
    services::modComboboxen::ComboboxFuellen(
        s, db, window, QStringLiteral("Mandanten"), QStringLiteral("zrp_Mandanten"), QString::number(s.lngMandant), bolAnlegen);
    // The value is set after filling, when the rows are there to choose from, and locked last.
    if (auto* m = window.control<ui::LookupCombo>(QStringLiteral("cmbMandanten"))) {
        m->setValue(s.lngMandant);
        services::modPflichtfelder::FelderSperren(true, { m });
    }
}

} // namespace tarvik::articles::fenster
