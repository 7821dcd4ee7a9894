/*
 * Builds the navigation pane's two trees and turns a click on one of their nodes into a signal
 * that carries a menu key. showGroups and showEntries add their nodes through addNode and file the
 * returned node numbers in hashes; clickGroup and clickEntry look a number up there and do nothing
 * when it is missing. The hashes must be emptied together with their tree, because a node number
 * means something only for the present filling. groupChosen goes out with the lower tree already
 * empty, and showEntries is what fills it again.
 */
#include "shell/mainwindow/frmNavi.h"

#include "core/Session.h"
#include "shell/mainwindow/Pictures.h"
#include "ui/Controls.h"
#include "ui/Units.h"

#include <QVBoxLayout>
#include <stdexcept>

namespace tarvik::shell {

namespace {
constexpr int kGroupPictures = 27; // groups 1 to 27; 28 and 29 are the entries'
} // namespace

frmNavi::frmNavi(const Session& session, QWidget* parent)
    : QDockWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmNavi"));
    setWindowTitle(QStringLiteral("Navigation"));
    // A pane that can be resized and moved to either side, but not closed: the navigation key
    // of the menu shows and hides it.
    setFeatures(QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    // The picture keys are the numbers written as text, the same form in which addNode passes a
    // node's picture to the tree.
    for (int i = 1; i <= kGroupPictures; ++i)
        m_images.add(QString::number(i), QIcon(Pictures::group(i)));
    m_images.add(QStringLiteral("28"), QIcon(Pictures::entry()));
    m_images.add(QStringLiteral("29"), QIcon(Pictures::subEntry()));

    auto* inner = new QWidget(this);
    m_tvTableStruktur = ui::makeControl<ui::TreeView>(inner, QStringLiteral("tvTableStruktur"));
    m_tvTablePos = ui::makeControl<ui::TreeView>(inner, QStringLiteral("tvTablePos"));
    m_tvTableStruktur->setImageList(&m_images);
    m_tvTablePos->setImageList(&m_images);
    // The upper tree keeps this height; the lower one gets the stretch factor and so takes up
    // whatever the pane gains or loses.
    m_tvTableStruktur->setFixedHeight(ui::twipsToPixels(4100, this));
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ui::twipsToPixels(10, this) + 2);
    layout->addWidget(m_tvTableStruktur);
    layout->addWidget(m_tvTablePos, 1);
    setWidget(inner);

    connect(m_tvTableStruktur, &ui::TreeView::nodeClicked, this, [this](int node, const QString&) { clickGroup(node); });
    connect(m_tvTablePos, &ui::TreeView::nodeClicked, this, [this](int node, const QString&) { clickEntry(node); });
    applySessionFonts();
}

void frmNavi::applySessionFonts()
{
    // Starting from the present font keeps its family or size when the session's value is empty or
    // unreadable. The size is set from the session and not added to the present one, so repeated
    // calls do not make the text grow.
    QFont font = m_tvTableStruktur->font();
    if (!m_session.strFont.isEmpty())
        font.setFamily(m_session.strFont);
    bool ok = false;
    const double size = QString(m_session.strFontSize).replace(u',', u'.').toDouble(&ok);
    if (ok && size >= 1)
        font.setPointSizeF(size + 2);
    m_tvTableStruktur->setFont(font);
    m_tvTablePos->setFont(font);
}

int frmNavi::addNode(ui::TreeView* tree, int parent, const NavigationNode& node)
{
    // Tree keys are unique; an entry that appears twice (under two headings) still gets its node.
    QString treeKey = node.key;
    // nodeIndex gives 0 for a free key. A key "a" met three times in a tree becomes "a", "a#2" and
    // "a#3".
    for (int n = 2; tree->nodeIndex(treeKey) != 0; ++n)
        treeKey = node.key + u'#' + QString::number(n);
    const QString picture = QString::number(
        node.picture > kGroupPictures && node.picture < 28 ? (node.picture - 1) % kGroupPictures + 1 : node.picture);
    const int number = tree->addNode(parent, treeKey, shownMenuText(node.text), picture, picture);
    if (QTreeWidgetItem* item = tree->node(number); item && !node.enabled)
        item->setDisabled(true);
    return number;
}

void frmNavi::showGroups(const QList<NavigationNode>& groups)
{
    applySessionFonts();
    m_tvTableStruktur->clear();
    m_tvTablePos->clear();
    m_groupKeys.clear();
    m_entryKeys.clear();
    m_entryTexts.clear();
    // The hash holds the plain key, not the numbered tree key, so a repeated group still asks for
    // the right entries.
    for (const NavigationNode& g : groups)
        m_groupKeys.insert(addNode(m_tvTableStruktur, 0, g), g.key);
}

void frmNavi::showEntries(const QList<NavigationNode>& entries)
{
    m_tvTablePos->clear();
    m_entryKeys.clear();
    m_entryTexts.clear();
    for (const NavigationNode& e : entries) {
        const int number = addNode(m_tvTablePos, 0, e);
        m_entryKeys.insert(number, e.key);
        // The raw text is kept beside the displayed one, because the dispatcher reads the
        // change-reason mark from its end.
        m_entryTexts.insert(number, e.text);
        for (const NavigationNode& c : e.children) {
            const int kind = addNode(m_tvTablePos, number, c);
            m_entryKeys.insert(kind, c.key);
            m_entryTexts.insert(kind, c.text);
        }
        m_tvTablePos->expandNode(number);
    }
}

void frmNavi::clickGroup(int node)
{
    const auto it = m_groupKeys.constFind(node);
    if (it == m_groupKeys.cend())
        return;
    m_tvTablePos->clear();
    m_entryKeys.clear();
    m_entryTexts.clear();
    Q_EMIT groupChosen(*it);
}

void frmNavi::clickEntry(int node)
{
    const auto it = m_entryKeys.constFind(node);
    if (it == m_entryKeys.cend())
        return;
    // The number of a disabled entry is in the hash too, so it has to be turned away here, also
    // when clickEntry is called directly.
    if (QTreeWidgetItem* item = m_tvTablePos->node(node); item && item->isDisabled())
        return;
    Q_EMIT entryChosen(*it, m_entryTexts.value(node));
}

} // namespace tarvik::shell
