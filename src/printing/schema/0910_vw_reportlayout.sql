-- The layout row of one control of a report, as the layout step reads it: the report's own
-- width, orientation, margins and title, the control's section and the control itself.
CREATE VIEW vw_ReportLayout AS
SELECT c.ReportName, c.ControlName,
    r.ReportWidth, r.Orientation, r.BottomMargin, r.LeftMargin, r.TopMargin, r.RightMargin, r.Title,
    s.SectionName, s.SectionsForcePageBreak, s.SectionsHeight, s.SectionsKeepTogether, s.SectionsVisible,
    c.Visible, c.BorderStyle, c.PosTop, c.PosLeft, c.Height, c.Width,
    c.Font, c.FontSize, c.Bold, c.Italic, c.Underline, c.BackColor, c.ForeColor,
    c.Alignment, c.CanGrow, c.DataField, c.Shape, c.FunctionType,
    c.DE, c.GB, c.GR, c.UN, c.ES, c.IT, c.FR, c.RU, c.CH, c.JP, c.KR, c.TR, c.BG, c.PL, c.AR, c.KO, c.AU, c.BR, c.BD, c.DK, c.BA, c.BB, c.NL
FROM ReportSteuerelemente c
JOIN ReportSektionen s ON s.ReportName = c.ReportName AND s.SectionName = c.SectionName
JOIN ReportEinstellungen r ON r.ReportName = c.ReportName;
