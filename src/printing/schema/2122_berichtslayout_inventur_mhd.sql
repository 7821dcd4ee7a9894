-- The stored layout of existing databases follows the report designs (new databases take it
-- from the base rows): the stocktaking lists give the expiry date room for the whole year, the
-- batch and the description moving left to make it.
UPDATE ReportSteuerelemente SET Width = 2950
WHERE ReportName LIKE 'rptLGInventur%' AND ControlName = 'lblArtikelBez' AND SectionName = 'SKopf'
AND PosLeft = 1350 AND Width = 3200;
UPDATE ReportSteuerelemente SET PosLeft = 4350
WHERE ReportName LIKE 'rptLGInventur%' AND ControlName = 'lblCharge' AND SectionName = 'SKopf'
AND PosLeft = 4600 AND Width = 1400;
UPDATE ReportSteuerelemente SET PosLeft = 5800, Width = 1250
WHERE ReportName IN ('rptLGInventurZaehlliste', 'rptLGInventurZaehllisteDetail', 'rptLGInventurKorrektur',
'rptLGInventurBewertung') AND ControlName = 'lblMHD' AND SectionName = 'SKopf' AND PosLeft = 6050 AND Width = 1000;
UPDATE ReportSteuerelemente SET PosLeft = 5800, Width = 1190
WHERE ReportName IN ('rptLGInventurKorrekturDetail', 'rptLGInventurBewertungDetail') AND ControlName = 'lblMHD'
AND SectionName = 'SKopf' AND PosLeft = 6050 AND Width = 1000;
