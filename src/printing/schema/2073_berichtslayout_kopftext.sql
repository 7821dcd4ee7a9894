-- The stored layout of existing databases follows the report designs (new databases take it
-- from the base rows):
-- The head text of the business documents stands in the report header below the addresses,
-- where a text of any length flows on as the body does, no longer in the page header, which a
-- long text made taller than the page. A stored row keeps its font and colours; its section and
-- place follow the design, since a row still naming the page header would lay that section's
-- height onto the report header.
UPDATE ReportSteuerelemente SET SectionName = 'BKopf', PosTop = 2600, PosLeft = 0, Height = 240, Width = 9000
WHERE ControlName = 'lblKopftext' AND SectionName = 'SKopf'
    AND ReportName IN ('rptAngebot', 'rptAuftrag', 'rptProforma', 'rptPackschein', 'rptLieferschein', 'rptVKRechnung',
        'rptBestellung');
-- The invoice footer has one VAT line per rate below its terms.
UPDATE ReportSektionen SET SectionsHeight = 2200
WHERE ReportName = 'rptVKRechnung' AND SectionName = 'BFuß' AND SectionsHeight = 2055;
-- The dunning letter states its figures above the signature, which moves down.
UPDATE ReportSektionen SET SectionsHeight = 2500
WHERE ReportName = 'rptVKMahnung' AND SectionName = 'BFuß' AND SectionsHeight = 1590;
UPDATE ReportSteuerelemente SET PosTop = 2160
WHERE ReportName = 'rptVKMahnung' AND ControlName = 'lblDatumUnterschrift' AND PosTop = 1160;
