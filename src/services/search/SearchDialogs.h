#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

namespace tarvik {
class Session;
}
namespace tarvik::db {
class Database;
}
namespace tarvik::ui {
class Dialogs;
}

namespace tarvik::services {

// The two modal dialogs that maintenance and document windows open: the search list of a table
// and the choice of a change reason. Windows ask through this interface, so that tests can
// answer with a script; the results come back as return values (and, as the other windows
// expect them, in the session's varSuchergebnis and lngAenderungsgrundID).
class SearchDialogs {
public:
    virtual ~SearchDialogs() = default;

    // The search list of the search key `strTabelle` (for example "dbo.Anreden"), restricted to
    // the customer or supplier `partner` where the key has a partner column (0 or Null: all
    // rows). The chosen row's id as text, or nothing when the dialog was closed without a choice.
    virtual std::optional<QString> Suchen(const QString& strTabelle, const QVariant& partner = 0) = 0;

    // The change reason the person chose, or -1 when the dialog was closed without a choice.
    virtual qint32 Aenderungsgrund() = 0;
};

// The real dialogs: frmSuchen and frmAenderungsgruendeAuswahl, shown modally over `parent`.
// A failure while loading a dialog is written to the log book with the detailed box and counts
// as "no choice".
class QtSearchDialogs : public SearchDialogs {
public:
    QtSearchDialogs(Session& session, ui::Dialogs& dialogs, QWidget* parent = nullptr)
        : m_session(session)
        , m_dialogs(dialogs)
        , m_parent(parent)
    {
    }
    void setParent(QWidget* parent) { m_parent = parent; }

    std::optional<QString> Suchen(const QString& strTabelle, const QVariant& partner = 0) override;
    qint32 Aenderungsgrund() override;

private:
    Session& m_session;
    ui::Dialogs& m_dialogs;
    QWidget* m_parent;
};

} // namespace tarvik::services
