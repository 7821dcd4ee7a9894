/*
 * Gives a window built on MaintenanceWindow its settings, its labelled combos and a tree of nodes,
 * and draws a set of icons. A derived window can declare itself with Einrichten(), build combos
 * with KomboAnlegen(), read their choice with wert() and run its queries through Versuchen().
 * BaumZeigen() copies a list of Knoten into the tree and hangs a three-part list on document
 * nodes; Belegknoten() turns that list back into a Beleg, so both must agree on its order.
 */
#include "evaluations/Auswertungsfenster.h"

#include "core/Session.h"
#include "services/frame/Fields.h"
#include "services/modLogbuch.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/TreeView.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace tarvik::evaluations {

using services::frame::Action;
using services::frame::FunctionEntry;

Auswertungsfenster::Auswertungsfenster(const QString& systemName, Session& session, ui::Dialogs& dialogs,
    services::SearchDialogs& search, services::frame::Dokumentation dokumentation, QWidget* parent)
    : MaintenanceWindow(systemName, session, dialogs, search, std::move(dokumentation), parent)
{
}

// Fields not set here keep the defaults of WindowSettings; setSettings() comes last, when the
// whole set is ready.
void Auswertungsfenster::Einrichten(int art, QList<FunctionEntry> funktionen)
{
    services::frame::WindowSettings w;
    w.lockBox.clear();
    w.lockDate.clear();
    w.auditColumns = false;
    w.changeReasons = false;
    w.askOnClose = false;
    w.editKind = art;
    w.functions = std::move(funktionen);
    setSettings(w);
}

FunctionEntry Auswertungsfenster::Eintrag(int art, const char* id, Action action, std::function<void()> eigen)
{
    return services::frame::entry(art, QString::fromLatin1(id), action, -1, std::move(eigen));
}

ui::LookupCombo* Auswertungsfenster::kombo(const QString& name) const
{
    return control<ui::LookupCombo>(name);
}

QString Auswertungsfenster::wert(const QString& combo) const
{
    auto* box = kombo(combo);
    // A combo that the window does not have and one without a chosen row both give the empty
    // string.
    return box && box->hasValue() ? box->value() : QString();
}

// Takes two grid columns: with row 2 and column 0 the label sits at (2, 0) and the combo at (2,
// 1).
ui::LookupCombo* Auswertungsfenster::KomboAnlegen(
    QWidget* owner, QGridLayout* grid, int row, int column, const QString& name, int labelIndex)
{
    grid->addWidget(ui::makeControl<QLabel>(owner, QStringLiteral("lblDaten"), labelIndex), row, column);
    auto* box = ui::makeControl<ui::LookupCombo>(owner, name);
    box->setMinimumWidth(240);
    grid->addWidget(box, row, column + 1);
    return box;
}

bool Auswertungsfenster::Versuchen(const QString& funktion, const std::function<void()>& schritt)
{
    return LesenVersuchen(funktion, QStringLiteral("Fehler beim Lesen der Auswertung"), schritt);
}

namespace {

// Adds the node before its children, since they need the number addNode() returns, then calls
// itself for each child. The key comes from the count before the node is added: a count of 0 gives
// K1, a count of 4 gives K5.
void hinzufuegen(ui::TreeView& baum, int eltern, const Knoten& k)
{
    const int nr
        = baum.addNode(eltern, QStringLiteral("K") + QString::number(baum.nodeCount() + 1), k.text, k.bild, k.auswahlbild);
    // Only document nodes get data here; its absence is how Belegknoten() tells the others apart.
    if (k.beleg) {
        QTreeWidgetItem* item = baum.node(nr);
        item->setData(0, Qt::UserRole, QVariantList { k.belegNr, k.belegJahr, k.einkauf });
    }
    for (const Knoten& kind : k.kinder)
        hinzufuegen(baum, nr, kind);
    if (k.offen)
        baum.expandNode(nr);
}

QIcon zeichnen(const QColor& farbe, bool rund)
{
    QPixmap bild(16, 16);
    // A new QPixmap has undefined content, so it is cleared before the shape is drawn.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(farbe.darker(150));
    p.setBrush(farbe);
    if (rund)
        p.drawEllipse(3, 3, 10, 10);
    else
        p.drawRoundedRect(1, 3, 14, 11, 2, 2);
    return QIcon(bild);
}

} // namespace

void Auswertungsfenster::BaumZeigen(ui::TreeView& baum, const QList<Knoten>& wurzeln)
{
    // Painting is held back until the tree is complete.
    baum.setUpdatesEnabled(false);
    baum.clear();
    for (const Knoten& k : wurzeln)
        hinzufuegen(baum, 0, k);
    baum.setUpdatesEnabled(true);
}

std::optional<Auswertungsfenster::Beleg> Auswertungsfenster::Belegknoten(const ui::TreeView& baum, int index)
{
    QTreeWidgetItem* item = baum.node(index);
    if (!item)
        return std::nullopt;
    const QVariantList d = item->data(0, Qt::UserRole).toList();
    // A node without data gives an empty list here and so counts as no document.
    if (d.size() != 3)
        return std::nullopt;
    return Beleg { d.at(0).toLongLong(), d.at(1).toLongLong(), d.at(2).toBool() };
}

const ui::ImageList& Auswertungsfenster::Bilder()
{
    // kept to the end of the program: pictures must not outlive the application object
    static const ui::ImageList* const bilder = [] {
        // Filled once, at the first call, which must come after the application object exists
        // because QPixmap needs it. The last argument of zeichnen() picks the shape, true for a
        // circle and false for a rounded rectangle; amount and Info look the same.
        auto* l = new ui::ImageList;
        l->add(QStringLiteral("Standort"), zeichnen(QColor(70, 130, 180), false));
        l->add(QStringLiteral("Lager"), zeichnen(QColor(218, 165, 32), false));
        l->add(QStringLiteral("Lagerbereich"), zeichnen(QColor(240, 200, 90), false));
        l->add(QStringLiteral("Lagerzone"), zeichnen(QColor(144, 190, 109), false));
        l->add(QStringLiteral("Stellplatz"), zeichnen(QColor(160, 160, 160), false));
        l->add(QStringLiteral("SelectFolder"), zeichnen(QColor(255, 215, 0), false));
        l->add(QStringLiteral("amount"), zeichnen(QColor(100, 149, 237), true));
        l->add(QStringLiteral("Einkauf"), zeichnen(QColor(46, 139, 87), false));
        l->add(QStringLiteral("EinkaufInfo"), zeichnen(QColor(60, 179, 113), true));
        l->add(QStringLiteral("Verkauf"), zeichnen(QColor(205, 92, 92), false));
        l->add(QStringLiteral("Info"), zeichnen(QColor(100, 149, 237), true));
        l->add(QStringLiteral("LS"), zeichnen(QColor(255, 140, 0), true));
        return l;
    }();
    return *bilder;
}

} // namespace tarvik::evaluations
