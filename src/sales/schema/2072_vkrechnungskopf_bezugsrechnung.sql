-- A credit note names the invoice it credits (BezugsRechnungsNr, BezugsRechnungsJahr), so that
-- its printout can name it; invoices leave both Null. A credit note written before these columns
-- existed is given the invoice of its delivery note when there is exactly one.
ALTER TABLE VKRechnungskopf ADD COLUMN BezugsRechnungsNr BIGINT;
ALTER TABLE VKRechnungskopf ADD COLUMN BezugsRechnungsJahr INTEGER;

UPDATE VKRechnungskopf SET
    BezugsRechnungsNr = (SELECT i.RechnungsNr FROM VKRechnungskopf i WHERE i.Mandant = VKRechnungskopf.Mandant
        AND i.LieferscheinNr = VKRechnungskopf.LieferscheinNr AND i.LieferscheinJahr = VKRechnungskopf.LieferscheinJahr
        AND i.GutschriftJN = 0),
    BezugsRechnungsJahr = (SELECT i.RechnungsJahr FROM VKRechnungskopf i WHERE i.Mandant = VKRechnungskopf.Mandant
        AND i.LieferscheinNr = VKRechnungskopf.LieferscheinNr AND i.LieferscheinJahr = VKRechnungskopf.LieferscheinJahr
        AND i.GutschriftJN = 0)
WHERE GutschriftJN = 1 AND (SELECT COUNT(*) FROM VKRechnungskopf i WHERE i.Mandant = VKRechnungskopf.Mandant
    AND i.LieferscheinNr = VKRechnungskopf.LieferscheinNr AND i.LieferscheinJahr = VKRechnungskopf.LieferscheinJahr
    AND i.GutschriftJN = 0) = 1;

-- the credit notes of an invoice
CREATE INDEX ix_VKRechnungskopf_Mandant_Bezugsrechnung ON VKRechnungskopf (Mandant, BezugsRechnungsNr, BezugsRechnungsJahr);
