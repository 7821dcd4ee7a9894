/*
 * Lays out forms in a grid in which each column pair takes two grid columns, the caption on the
 * left and its control on the right. Raster keeps the next free row for each pair, so the pairs
 * fill downwards independently until a full-width widget brings them level again. Seite runs a
 * supplied build function on such a Raster in setupUi and sets the recorded captions again in
 * retranslateUi. The free functions add shared blocks, which divide the txtDaten indexes 0 to 12
 * among themselves.
 */
#include "partners/common/Aufbau.h"

#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QGridLayout>
#include <QLabel>

namespace tarvik::partners {

// A layout created with a widget as its parent becomes that widget's layout and belongs to it, so
// Raster does not delete the grid.
Raster::Raster(QWidget* parent, int spaltenpaare)
    : m_parent(parent)
    , m_grid(new QGridLayout(parent))
{
    for (int i = 0; i < spaltenpaare; ++i)
        m_zeilen.append(0);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
}

int Raster::naechste(int spalte)
{
    // A pair beyond those asked for in the constructor is added on first use, starting at row 0.
    while (m_zeilen.size() <= spalte)
        m_zeilen.append(0);
    // Returns the free row and then moves on, so each call uses up a row: the first gives 0, the
    // second 1.
    return m_zeilen[spalte]++;
}

QLabel* Raster::label(const QString& name, int index, const QString& caption, int spalte, int breite)
{
    auto* l = ui::makeControl<QLabel>(m_parent, name, index);
    m_beschriftungen.append({ l, caption });
    ui::setCaption(l, caption);
    // Pair 1 starts at grid column 2, so a width of 2 covers its caption and control columns.
    m_grid->addWidget(l, naechste(spalte), spalte * 2, 1, breite);
    return l;
}

ui::TextBox* Raster::textNamed(const QString& name, int index, const QString& caption, int maxLength, int spalte)
{
    // The row is taken once and used for both widgets; a second call would put the box one row
    // below its caption.
    const int r = naechste(spalte);
    // The first three letters are replaced, so txtDaten gets the label lblDaten with the same
    // index. Names passed in need a three-letter prefix.
    auto* l = ui::makeControl<QLabel>(m_parent, QStringLiteral("lbl") + name.mid(3), index);
    m_beschriftungen.append({ l, caption });
    ui::setCaption(l, caption);
    auto* box = ui::makeControl<ui::TextBox>(m_parent, name, index);
    // Zero means that no limit is set on the box.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    m_grid->addWidget(l, r, spalte * 2);
    m_grid->addWidget(box, r, spalte * 2 + 1);
    return box;
}

ui::TextBox* Raster::text(int index, const QString& caption, int maxLength, int spalte)
{
    return textNamed(QStringLiteral("txtDaten"), index, caption, maxLength, spalte);
}

ui::LookupCombo* Raster::combo(const QString& name, const QString& caption, int spalte)
{
    const int r = naechste(spalte);
    auto* l = ui::makeControl<QLabel>(m_parent, QStringLiteral("lbl") + name.mid(3));
    m_beschriftungen.append({ l, caption });
    ui::setCaption(l, caption);
    auto* combo = ui::makeControl<ui::LookupCombo>(m_parent, name);
    m_grid->addWidget(l, r, spalte * 2);
    m_grid->addWidget(combo, r, spalte * 2 + 1);
    return combo;
}

ui::CheckBox* Raster::check(const QString& name, const QString& caption, int spalte, int index)
{
    auto* box = ui::makeControl<ui::CheckBox>(m_parent, name, index);
    m_beschriftungen.append({ box, caption });
    ui::setCaption(box, caption);
    // The box carries its own caption, so it goes into the control column and the left one stays
    // empty.
    m_grid->addWidget(box, naechste(spalte), spalte * 2 + 1);
    return box;
}

ui::CommandButton* Raster::button(const QString& name, const QString& caption, int spalte)
{
    auto* b = ui::makeControl<ui::CommandButton>(m_parent, name);
    m_beschriftungen.append({ b, caption });
    ui::setCaption(b, caption);
    m_grid->addWidget(b, naechste(spalte), spalte * 2 + 1);
    return b;
}

// The text is not recorded as a caption, so beschriften leaves a header's content alone.
QLabel* Raster::kopf(const QString& name, int index)
{
    auto* l = ui::makeControl<QLabel>(m_parent, name, index);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    breit(l);
    return l;
}

void Raster::breit(QWidget* widget, int zeilen)
{
    // Starts below the longest pair: with the pairs at rows 3 and 5 and a height of 2, the widget
    // takes rows 5 and 6, and both pairs continue at 7.
    int r = 0;
    for (int& z : m_zeilen)
        r = qMax(r, z);
    m_grid->addWidget(widget, r, 0, zeilen, qMax(2, int(m_zeilen.size()) * 2));
    for (int& z : m_zeilen)
        z = r + zeilen;
}

// The list holds plain pointers, so the recorded widgets must still exist whenever this runs.
void Raster::beschriften() const
{
    for (const auto& [w, caption] : m_beschriftungen)
        ui::setCaption(w, caption);
}

Seite::Seite(const QString& name, const QString& caption, std::function<void(Raster&)> aufbau, int spaltenpaare)
    : TabPage(name)
    , m_caption(caption)
    , m_aufbau(std::move(aufbau))
    , m_spaltenpaare(spaltenpaare)
{
}

void Seite::setupUi()
{
    m_raster = std::make_unique<Raster>(this, m_spaltenpaare);
    m_aufbau(*m_raster);
    // The row after the last one takes the spare height, which keeps the controls together at the
    // top.
    m_raster->grid()->setRowStretch(m_raster->grid()->rowCount(), 1);
}

void Seite::retranslateUi()
{
    // Before setupUi there is no Raster and so nothing to caption.
    if (m_raster)
        m_raster->beschriften();
}

void AdresseAufbauen(Raster& r, const Adresszeilen& zeilen)
{
    int spalte = zeilen.erste;
    // Hands out the current pair and switches to the other. Since 1 - spalte swaps just 0 and 1,
    // `erste` must be one of these. Starting at 0, the name goes left, the second line right, the
    // street left and the country right.
    const auto weiter = [&spalte] {
        const int jetzt = spalte;
        spalte = 1 - spalte;
        return jetzt;
    };
    r.text(2, QStringLiteral("Name:"), 100, weiter());
    r.text(3, zeilen.zweiteZeile, 100, weiter());
    r.text(4, QStringLiteral("Strasse:"), 150, weiter());
    r.combo(QStringLiteral("cmbLaender"), QStringLiteral("Land:"), weiter());
    r.combo(QStringLiteral("cmbPLZ"), QStringLiteral("PLZ:"), weiter());
    r.text(5, QStringLiteral("Ort:"), zeilen.ortLaenge, weiter());
    r.button(QStringLiteral("cmdMap"), QStringLiteral("Route planen"), weiter());
    if (zeilen.postfach)
        r.text(6, QStringLiteral("Postfach:"), 50, weiter());
}

// Odd indexes go left and even ones right, so 7 and 8 share a row if both pairs were level before.
void KontaktAufbauen(Raster& r, int telefonLaenge, int mailLaenge)
{
    r.text(7, QStringLiteral("Telefon1:"), telefonLaenge);
    r.text(8, QStringLiteral("Telefon2:"), telefonLaenge, 1);
    r.text(9, QStringLiteral("Telefax1:"), telefonLaenge);
    r.text(10, QStringLiteral("Telefax2:"), telefonLaenge, 1);
    r.text(11, QStringLiteral("EMail:"), mailLaenge);
    r.text(12, QStringLiteral("Internet:"), mailLaenge, 1);
}

// Puts three lines into each pair, so pairs that were level stay level for the block that follows.
void NummernkopfAufbauen(Raster& r, const QString& nummer)
{
    r.text(0, nummer, 10);
    r.check(QStringLiteral("chkNummer"), QStringLiteral("automatisch"), 1);
    r.check(QStringLiteral("chkSperreJN"), QStringLiteral("Sperre"));
    r.text(1, QStringLiteral("Datum Sperre:"), 0, 1);
    r.combo(QStringLiteral("cmbAnreden"), QStringLiteral("Anrede:"));
    r.combo(QStringLiteral("cmbBrancheID"), QStringLiteral("Branche:"), 1);
}

} // namespace tarvik::partners
