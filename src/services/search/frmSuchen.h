#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class ListView;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::services {

// The search list: the rows of one search key (id and description) in the list lvRecord; the
// two boxes txtSearch(0) and txtSearch(1) select the first row whose id begins with what was
// typed; a double click or Enter on the marked row (in the list, or in a search box that marked
// it) chooses it and closes the dialog.
class frmSuchen : public QDialog {
    Q_OBJECT

public:
    frmSuchen(Session& session, db::Database& db, QWidget* parent = nullptr);

    // Loads the rows of the key and shows the dialog modally. The chosen id, or nothing when
    // the dialog was closed without a choice; the session's varSuchergebnis holds the same.
    std::optional<QString> Aufruf(const QString& strTabelle, const QVariant& intLieferant = 0);

    // The loading part of Aufruf without showing the dialog: fills the list, translates the
    // dialog and sets its caption with the number of rows.
    void Laden(const QString& strTabelle, const QVariant& intLieferant = 0);

    // The choice so far (nothing until a row was chosen).
    const std::optional<QString>& ergebnis() const { return m_ergebnis; }
    // Chooses the selected row, as a double click or Enter does.
    void Auswaehlen();

    ui::ListView* liste() const { return m_list; }
    ui::TextBox* suchfeld(int index) const { return index == 0 ? m_search0 : m_search1; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter in a search box, on the row its text marked in the list, chooses that row as Enter
    // in the list does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Suchtext(const QString& text);

    Session& m_session;
    db::Database& m_db;
    ui::TextBox* m_search0;
    ui::TextBox* m_search1;
    ui::ListView* m_list;
    std::optional<QString> m_ergebnis;
    bool m_loaded = false;
};

} // namespace tarvik::services
