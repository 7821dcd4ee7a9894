/*
 * Keeps a tree whose rows are addressed by number, counted from 1 in the order of adding, or by a
 * unique key. `addNode` enters each item in `m_nodes` and `m_keys` and stores number, key, image
 * names and data on the item itself, so that a clicked or current item leads back to its number.
 * Number 0 stands for no node, or for the top level when given as parent. The numbering is dropped
 * only as a whole, when the model resets.
 */
#include "ui/TreeView.h"

#include <QHeaderView>
#include <stdexcept>

namespace tarvik::ui {

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;
constexpr int kDataRole = Qt::UserRole + 4;
// Callers may store data from `kFreeRole` upwards. A role added here has to stay below it, and
// this check has to name the highest one.
static_assert(kDataRole < TreeView::kFreeRole);
} // namespace

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // However the rows go (clear(), a model reset), the numbering goes with them.
    connect(model(), &QAbstractItemModel::modelReset, this, &TreeView::forgetNodes);
    // Moves the selected image along with the current row; either pointer can be null, when there
    // was no current row or none is left.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
        if (previous)
            showImage(previous, false);
        if (current)
            showImage(current, true);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const int number = numberOf(item);
        // An item that did not come through `addNode` has no number, reads as 0 and is not
        // reported.
        if (number > 0)
            Q_EMIT nodeClicked(number, nodeKey(number));
    });
}

TreeView::~TreeView()
{
    // The base class clears the rows after this class is gone: nothing may reach it then.
    disconnect(model(), nullptr, this, nullptr);
    disconnect(this, nullptr, this, nullptr);
}

void TreeView::setImageList(const ImageList* images)
{
    // Only the pointer is kept, so the list has to outlive its use here. Rows already present are
    // redrawn; null removes their icons.
    m_images = images;
    for (QTreeWidgetItem* item : m_nodes)
        showImage(item, item == currentItem());
}

int TreeView::addNode(int parent, const QString& key, const QString& text, const QString& image, const QString& selectedImage)
{
    // Both checks come before anything is created, so a throw leaves tree and numbering unchanged.
    // An empty key counts as a key too and can be used once.
    if (m_keys.contains(key))
        throw std::invalid_argument("tree node key is not unique: " + key.toStdString());
    QTreeWidgetItem* parentItem = nullptr;
    if (parent != 0) {
        parentItem = node(parent);
        if (!parentItem)
            throw std::invalid_argument("tree has no node " + std::to_string(parent));
    }
    auto* item = new QTreeWidgetItem(QStringList { text });
    const int number = int(m_nodes.size()) + 1;
    item->setData(0, kNumberRole, number);
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    showImage(item, false);
    // Entered before the item joins the tree, so a slot that reacts to the new row already finds
    // it by number and key.
    m_nodes.push_back(item);
    m_keys.insert(key, number);
    item->setData(0, kKeyRole, key);
    if (parentItem)
        parentItem->addChild(item);
    else
        addTopLevelItem(item);
    return number;
}

int TreeView::addNode(
    const QString& parentKey, const QString& key, const QString& text, const QString& image, const QString& selectedImage)
{
    const int parent = nodeIndex(parentKey);
    // Passing 0 on would quietly add the row at the top level instead of failing.
    if (parent == 0)
        throw std::invalid_argument("tree has no node with key " + parentKey.toStdString());
    return addNode(parent, key, text, image, selectedImage);
}

QTreeWidgetItem* TreeView::node(int index) const
{
    // Number 1 is at position 0. Anything outside 1 to the count gives null, which the getters
    // turn into an empty result and the setters ignore.
    return index >= 1 && index <= nodeCount() ? m_nodes[size_t(index - 1)] : nullptr;
}

QString TreeView::nodeKey(int index) const
{
    const QTreeWidgetItem* item = node(index);
    return item ? item->data(0, kKeyRole).toString() : QString();
}

QString TreeView::nodeText(int index) const
{
    const QTreeWidgetItem* item = node(index);
    return item ? item->text(0) : QString();
}

QString TreeView::nodeImage(int index) const
{
    const QTreeWidgetItem* item = node(index);
    return item ? item->data(0, kImageRole).toString() : QString();
}

QString TreeView::nodeSelectedImage(int index) const
{
    const QTreeWidgetItem* item = node(index);
    return item ? item->data(0, kSelectedImageRole).toString() : QString();
}

void TreeView::setNodeData(int index, const QVariant& data)
{
    if (QTreeWidgetItem* item = node(index))
        item->setData(0, kDataRole, data);
}

QVariant TreeView::nodeData(int index) const
{
    const QTreeWidgetItem* item = node(index);
    return item ? item->data(0, kDataRole) : QVariant();
}

int TreeView::nodeParent(int index) const
{
    const QTreeWidgetItem* item = node(index);
    // 0 for a top-level row as well as for a number without a node.
    return item && item->parent() ? numberOf(item->parent()) : 0;
}

QList<int> TreeView::nodeChildren(int index) const
{
    QList<int> children;
    if (const QTreeWidgetItem* item = node(index)) {
        // Direct children only, in the order of their rows.
        for (int i = 0; i < item->childCount(); ++i)
            children.append(numberOf(item->child(i)));
    }
    return children;
}

void TreeView::expandNode(int index, bool expanded)
{
    if (QTreeWidgetItem* item = node(index))
        item->setExpanded(expanded);
}

bool TreeView::isNodeExpanded(int index) const
{
    const QTreeWidgetItem* item = node(index);
    return item && item->isExpanded();
}

int TreeView::currentNode() const
{
    return numberOf(currentItem());
}

void TreeView::setCurrentNode(int index)
{
    // A number without a node passes null, which leaves no row current.
    setCurrentItem(node(index));
}

int TreeView::numberOf(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, kNumberRole).toInt() : 0;
}

void TreeView::showImage(QTreeWidgetItem* item, bool selected) const
{
    QString key = item->data(0, kImageRole).toString();
    const QString selectedKey = item->data(0, kSelectedImageRole).toString();
    // A node without a selected image keeps its normal one: with "folder" and "" it shows "folder"
    // in both states.
    if (selected && !selectedKey.isEmpty())
        key = selectedKey;
    // The empty icon is set on purpose, to clear one left from an earlier image list.
    item->setIcon(0, m_images && !key.isEmpty() ? m_images->icon(key) : QIcon());
}

void TreeView::forgetNodes()
{
    // Forgets the pointers without deleting, as the items belong to the tree. The next `addNode`
    // starts at 1 again, so numbers held from before must not be used any more.
    m_nodes.clear();
    m_keys.clear();
}

} // namespace tarvik::ui
