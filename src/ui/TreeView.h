#pragma once

#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <vector>

namespace tarvik::ui {

// Pictures by key, for the nodes of a tree view.
class ImageList {
public:
    void add(const QString& key, const QIcon& icon) { m_icons.insert(key, icon); }
    bool contains(const QString& key) const { return m_icons.contains(key); }
    QIcon icon(const QString& key) const { return m_icons.value(key); }
    int count() const { return int(m_icons.size()); }
    void clear() { m_icons.clear(); }

private:
    QHash<QString, QIcon> m_icons;
};

// The system's tree view. Nodes are numbered from 1 in the order they were added; a node is
// added as a root (parent 0) or below the node of a given number or key. Every node has a key
// that is unique in the tree, a text, an image key and a selected-image key (the picture while
// the node is the current one), taken from the tree's image list, and may carry data of the
// caller's (setNodeData). The nodes' item roles from Qt::UserRole to kFreeRole − 1 are the
// tree's own: what a caller keeps with a node goes through setNodeData or a role from kFreeRole.
class TreeView : public QTreeWidget {
    Q_OBJECT

public:
    // The first item role the tree leaves to its callers.
    static constexpr int kFreeRole = Qt::UserRole + 5;

    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    // The list is not owned; it must live as long as the tree shows its pictures.
    void setImageList(const ImageList* images);
    const ImageList* imageList() const { return m_images; }

    // Adds a node and returns its number. Throws std::invalid_argument when the key is already
    // in the tree or the parent does not exist; nothing is added then.
    int addNode(
        int parent, const QString& key, const QString& text, const QString& image = {}, const QString& selectedImage = {});
    int addNode(const QString& parentKey, const QString& key, const QString& text, const QString& image = {},
        const QString& selectedImage = {});

    int nodeCount() const { return int(m_nodes.size()); }
    // The node's number, 0 when the tree has no node of that key.
    int nodeIndex(const QString& key) const { return m_keys.value(key, 0); }
    QTreeWidgetItem* node(int index) const;
    QString nodeKey(int index) const;
    QString nodeText(int index) const;
    QString nodeImage(int index) const;
    QString nodeSelectedImage(int index) const;
    // What the caller keeps with a node (what it stands for); invalid for none or an unknown node.
    void setNodeData(int index, const QVariant& data);
    QVariant nodeData(int index) const;
    // The parent's number, 0 for a root or an unknown node.
    int nodeParent(int index) const;
    QList<int> nodeChildren(int index) const;
    void expandNode(int index, bool expanded = true);
    bool isNodeExpanded(int index) const;
    // The current node's number, 0 when none.
    int currentNode() const;
    void setCurrentNode(int index);

Q_SIGNALS:
    // A click on a node, with its number and key.
    void nodeClicked(int index, const QString& key);

private:
    int numberOf(const QTreeWidgetItem* item) const;
    void showImage(QTreeWidgetItem* item, bool selected) const;
    void forgetNodes();

    const ImageList* m_images = nullptr;
    std::vector<QTreeWidgetItem*> m_nodes;
    QHash<QString, int> m_keys;
};

} // namespace tarvik::ui
