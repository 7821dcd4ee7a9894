#pragma once

#include "services/search/SearchDialogs.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

namespace tarvik::test {

// The search and change-reason dialogs of the tests: answers from a script, records what was
// asked, and fails the test on a dialog the script did not expect.
class ScriptedSearch : public services::SearchDialogs {
public:
    struct Asked {
        QString strTabelle; // empty for the change-reason dialog
        QVariant partner;
    };

    ~ScriptedSearch() override;

    void answerSearch(std::optional<QString> id) { m_searches.push_back(std::move(id)); }
    void answerReason(qint32 id) { m_reasons.push_back(id); }
    // Runs while the dialog is "open" (for example a second workstation changing the row).
    void whileOpen(std::function<void()> action) { m_whileOpen = std::move(action); }

    const QList<Asked>& asked() const { return m_asked; }

    std::optional<QString> Suchen(const QString& strTabelle, const QVariant& partner = 0) override;
    qint32 Aenderungsgrund() override;

private:
    std::deque<std::optional<QString>> m_searches;
    std::deque<qint32> m_reasons;
    std::function<void()> m_whileOpen;
    QList<Asked> m_asked;
};

} // namespace tarvik::test
