#pragma once

#include "shell/menu/MenuModel.h"
#include "ui/TreeView.h"

#include <QDockWidget>
#include <QHash>

namespace tarvik {
class Session;
}

namespace tarvik::shell {

// The navigation window: a pane docked beside the main window's window area with two trees,
// the menu groups on top (tvTableStruktur) and the entries of the chosen group below
// (tvTablePos). A click on a group asks for its entries (groupChosen); a click on an entry hands
// its key and text on (entryChosen), which the main window passes to Programmstart. Entries
// that the person may not use or whose window does not exist yet are shown disabled.
class frmNavi : public QDockWidget {
    Q_OBJECT

public:
    explicit frmNavi(const Session& session, QWidget* parent = nullptr);

    // Fills the upper tree with the groups (and empties the lower one); both trees take the
    // font of the start-up settings two points larger.
    void showGroups(const QList<NavigationNode>& groups);
    // Fills the lower tree with the entries of a group and their sub-entries.
    void showEntries(const QList<NavigationNode>& entries);

    ui::TreeView* tvTableStruktur() const { return m_tvTableStruktur; }
    ui::TreeView* tvTablePos() const { return m_tvTablePos; }
    // The menu key behind a node of the lower tree; empty for an unknown node.
    QString entryKey(int node) const { return m_entryKeys.value(node); }

    // The font of the start-up settings, two points larger, on both trees.
    void applySessionFonts();

    // Clicks as the person makes them (also for tests).
    void clickGroup(int node);
    void clickEntry(int node);

Q_SIGNALS:
    void groupChosen(const QString& groupKey);
    void entryChosen(const QString& key, const QString& text);

private:
    int addNode(ui::TreeView* tree, int parent, const NavigationNode& node);

    const Session& m_session;
    ui::TreeView* m_tvTableStruktur;
    ui::TreeView* m_tvTablePos;
    ui::ImageList m_images;
    QHash<int, QString> m_groupKeys; // upper tree: node number -> group key
    QHash<int, QString> m_entryKeys; // lower tree: node number -> menu key
    QHash<int, QString> m_entryTexts; // lower tree: node number -> its text with the change-reason mark
};

} // namespace tarvik::shell
