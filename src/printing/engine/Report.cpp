/*
 * Ties a design to its data and lays both out on request, putting the report's own caption on the
 * result.
 */
#include "printing/engine/Report.h"

#include "printing/engine/DesignFile.h"
#include "printing/engine/Layout.h"

namespace tarvik::printing::engine {

Report::Report(ReportDesign design, db::RowSet data)
    : m_design(std::move(design))
    , m_data(std::move(data))
    , m_caption(m_design.caption)
{
}

Report Report::load(const QString& nameOrPath, db::RowSet data)
{
    return Report(loadDesign(nameOrPath), std::move(data));
}

Document Report::layout() const
{
    Document doc = layoutReport(m_design, m_data);
    doc.caption = m_caption;
    return doc;
}

} // namespace tarvik::printing::engine
