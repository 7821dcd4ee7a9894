-- The stored layout of existing databases follows the report designs (new databases take it
-- from the base rows): the dunning letter names what the invoice's credit notes took off it
-- below the invoice amount (the label row comes with the base rows); the lines below move down.
UPDATE ReportSteuerelemente SET PosTop = 1620
WHERE ReportName = 'rptVKMahnung' AND ControlName = 'lblMahngebuehr' AND PosTop = 1370;
UPDATE ReportSteuerelemente SET PosTop = 1370
WHERE ReportName = 'rptVKMahnung' AND ControlName = 'lblOffenerBetrag' AND PosTop = 1120;
UPDATE ReportSteuerelemente SET PosTop = 1120
WHERE ReportName = 'rptVKMahnung' AND ControlName = 'lblBezahlt' AND PosTop = 870;
