/*
 * Answers searches and change reasons from two separate queues, so the order counts within each
 * kind but not between them; both kinds share one record.
 */
#include "support/ScriptedSearch.h"

#include <gtest/gtest.h>

namespace tarvik::test {

ScriptedSearch::~ScriptedSearch()
{
    EXPECT_TRUE(m_searches.empty()) << m_searches.size() << " scripted search answer(s) were never asked for";
    EXPECT_TRUE(m_reasons.empty()) << m_reasons.size() << " scripted change reason(s) were never asked for";
}

std::optional<QString> ScriptedSearch::Suchen(const QString& strTabelle, const QVariant& partner)
{
    m_asked.append({ strTabelle, partner });
    // The action is taken out before it runs, so it serves one dialog only and may set its own
    // successor. It runs before the queue is read and can still add the answer.
    if (m_whileOpen)
        std::exchange(m_whileOpen, {})();
    if (m_searches.empty()) {
        ADD_FAILURE() << "unexpected search dialog for " << strTabelle.toStdString();
        return std::nullopt;
    }
    std::optional<QString> answer = m_searches.front();
    m_searches.pop_front();
    return answer;
}

qint32 ScriptedSearch::Aenderungsgrund()
{
    m_asked.append({ QString(), QVariant() });
    if (m_whileOpen)
        std::exchange(m_whileOpen, {})();
    if (m_reasons.empty()) {
        ADD_FAILURE() << "unexpected change-reason dialog";
        return -1;
    }
    const qint32 answer = m_reasons.front();
    m_reasons.pop_front();
    return answer;
}

} // namespace tarvik::test
