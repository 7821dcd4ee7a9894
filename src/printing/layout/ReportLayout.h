#pragma once

#include <QString>
#include <QStringList>

namespace tarvik {
class Session;
namespace db {
class Database;
class ProcedureRegistry;
class RowSet;
} // namespace db
namespace printing::engine {
class Report;
struct ReportDesign;
} // namespace printing::engine
} // namespace tarvik

namespace tarvik::printing::layout {

// The stored layout of the reports (ReportEinstellungen, ReportSektionen, ReportSteuerelemente,
// read as rows of vw_ReportLayout): page width, orientation, margins and title of a report, the
// height and paging of each section, and the position, size, visibility, font, colours and
// alignment of each control; labels take their caption from the column of the document's
// language, text boxes and sums may be bound to another column. A control without a row keeps
// its design.
//
// Codes stored in the rows (those of the old report engine):
//   Orientation      0 as designed, 1 portrait, 2 landscape
//   Alignment        0 left, 1 right, 2 centred
//   BorderStyle      0 none, 1 solid, 2 dashes, 3 dots, 4 dash-dot
//   Shape            0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square
//   FunctionType     0 sum, 1 average, 2 minimum, 3 maximum, 4 count
//   SectionsForcePageBreak 0 none, 1 before, 2 after, 3 before and after
//   BackColor, ForeColor   colour values 0x00BBGGRR (system colours 0x800000nn)
// A label's FontSize is stored one point larger than it prints; text boxes and sums print at the
// stored size.

// Applies the layout rows of one report (any order) to a design, walking the sections in order
// and their controls in order, as the layout step does: the first control that has a row sets
// the report's width, orientation, margins and title; every control with a row sets its section
// (the last one of a section decides) and itself. Returns the number of controls that had a row.
// Throws db::DbError for a language code that names no caption column.
int applyLayoutRows(const Session& session, engine::ReportDesign& design, const db::RowSet& rows, const QString& language);

// The layout step of the print paths ("BerichtLayoutLaden"): reads the rows of the report through
// zrp_Berichte on the given connection (the session's shared connection) and applies them in the
// language `strSprache`. Shows the wait cursor while it works. Returns the number of controls that
// had a row; errors of the database go to the caller.
int BerichtLayoutLaden(
    const Session& session, db::Database& db, engine::Report& report, const QString& strName, const QString& strSprache);
// The same on `session.objConnection`.
int BerichtLayoutLaden(const Session& session, engine::Report& report, const QString& strName, const QString& strSprache);

// zrp_Berichte (@strName, @strControl): the layout row of one control of a report; without a
// control name, the rows of all controls of the report. Names are compared without regard to
// letter case.
void registerLayoutProcedures(db::ProcedureRegistry& registry);

} // namespace tarvik::printing::layout
