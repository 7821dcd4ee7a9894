#pragma once

#include "db/RowSet.h"
#include "printing/engine/DisplayList.h"
#include "printing/engine/ReportDesign.h"

namespace tarvik::printing::engine {

// One report for one print job: a copy of its design, which the print code changes by name
// (captions, pictures, formats, visibility, layout rows) without touching the design it came
// from, and the rows of the report's command. A new job makes a new Report, so nothing of an
// earlier print carries over.
class Report {
public:
    explicit Report(ReportDesign design, db::RowSet data = {});
    // Loads the design by name (compiled-in designs) or path; throws EngineError.
    static Report load(const QString& nameOrPath, db::RowSet data = {});

    const QString& name() const { return m_design.name; }
    ReportDesign& design() { return m_design; }
    const ReportDesign& design() const { return m_design; }

    // Sections and controls by name, letter case ignored; EngineError when the design lacks one.
    Section& section(const QString& name) { return m_design.section(name); }
    Control& control(const QString& name) { return m_design.control(name); }
    Control* findControl(const QString& name) { return m_design.findControl(name); }

    const db::RowSet& data() const { return m_data; }
    void setData(db::RowSet data) { m_data = std::move(data); }

    // Caption of the preview window; the design's caption until code sets one.
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

    // The display list of the report as it stands now. Throws EngineError.
    Document layout() const;

private:
    ReportDesign m_design;
    db::RowSet m_data;
    QString m_caption;
};

} // namespace tarvik::printing::engine
