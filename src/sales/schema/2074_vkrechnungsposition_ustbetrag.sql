-- Invoice and credit-note positions whose VAT was computed with the rate as a percentage (19
-- instead of 0.19: UstBetrag 19 times the net, PosBetrag 20 times) get their amounts by the
-- invoice rule. UstBetrag is the VAT on the net AFTER discount; the VAT of a document is
-- computed per rate on the sum of that rate's net amounts, rounded once to the cent (half away
-- from zero), and shared out over the rate's positions: each position its own VAT rounded to
-- the cent, the cents that rounding per position gained or lost given back to the positions
-- whose own VAT lay closest to the other side (ties in position order). PosBetrag is the net
-- after discount plus that share, so the rows of a document add up to its printed totals.
--
-- Conservative: only documents with a position whose UstBetrag is larger than its net and is,
-- to the cent, the net times the rate taken as a percentage; every other row stays as it is.
-- The net after discount is kept as stored (PosBetrag less UstBetrag, whole cents). A rate
-- still kept as a percentage (1 and above) is read as such. All sums in whole numbers (cents,
-- the rate in ten-thousandths), so that SQLite computes them as exactly as PostgreSQL.
CREATE TABLE UmrechnungUstBetrag (
    Mandant INTEGER NOT NULL,
    RechnungsNr BIGINT NOT NULL,
    RechnungsJahr INTEGER NOT NULL,
    Rechnungsposition INTEGER NOT NULL,
    -- net after discount, in cents
    Netto BIGINT NOT NULL,
    -- the rate in ten-thousandths (1900 for 19 %)
    Satz BIGINT NOT NULL,
    -- the VAT as stored, in cents
    Alt BIGINT NOT NULL,
    -- Netto x Satz: the exact VAT in ten-thousandths of a cent
    Genau BIGINT,
    -- the position's own VAT rounded to the cent
    Anteil BIGINT,
    -- cents of the rate's VAT not yet given out (negative: given out too many)
    Offen BIGINT,
    -- the position's turn for a cent within its document and rate
    Rang BIGINT,
    PRIMARY KEY (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition)
);

-- Every position of the documents with a position whose VAT is larger than its net.
INSERT INTO UmrechnungUstBetrag (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition, Netto, Satz, Alt)
SELECT p.Mandant, p.RechnungsNr, p.RechnungsJahr, p.Rechnungsposition,
       CAST(ROUND((COALESCE(p.PosBetrag, 0) - COALESCE(p.UstBetrag, 0)) * 100) AS BIGINT),
       CASE WHEN COALESCE(p.ust, 0) >= 1 THEN CAST(ROUND(p.ust * 100) AS BIGINT)
            ELSE CAST(ROUND(COALESCE(p.ust, 0) * 10000) AS BIGINT) END,
       CAST(ROUND(COALESCE(p.UstBetrag, 0) * 100) AS BIGINT)
FROM VKRechnungsposition p
WHERE EXISTS (SELECT 1 FROM VKRechnungsposition q
              WHERE q.Mandant = p.Mandant AND q.RechnungsNr = p.RechnungsNr AND q.RechnungsJahr = p.RechnungsJahr
                AND ABS(q.UstBetrag) > ABS(q.PosBetrag - q.UstBetrag));

-- Kept only where such a position's VAT is its net times the rate as a percentage, within a cent.
DELETE FROM UmrechnungUstBetrag
WHERE NOT EXISTS (SELECT 1 FROM UmrechnungUstBetrag g
                  WHERE g.Mandant = UmrechnungUstBetrag.Mandant AND g.RechnungsNr = UmrechnungUstBetrag.RechnungsNr
                    AND g.RechnungsJahr = UmrechnungUstBetrag.RechnungsJahr AND g.Satz > 0 AND g.Netto <> 0
                    AND ABS(g.Alt) > ABS(g.Netto) AND ABS(g.Alt * 100 - g.Netto * g.Satz) <= 100);

-- Each position's own VAT, rounded half away from zero.
UPDATE UmrechnungUstBetrag SET Genau = Netto * Satz,
    Anteil = CASE WHEN Netto * Satz >= 0 THEN (Netto * Satz + 5000) / 10000 ELSE -((5000 - Netto * Satz) / 10000) END;

-- The rate's VAT (on the sum of its nets, rounded once) less the positions' own VAT.
-- (PostgreSQL sums whole numbers as NUMERIC: cast back, so that the division stays whole.)
UPDATE UmrechnungUstBetrag SET Offen = (
    SELECT CASE WHEN CAST(SUM(g.Genau) AS BIGINT) >= 0 THEN (CAST(SUM(g.Genau) AS BIGINT) + 5000) / 10000
                ELSE -((5000 - CAST(SUM(g.Genau) AS BIGINT)) / 10000) END
           - CAST(SUM(g.Anteil) AS BIGINT)
    FROM UmrechnungUstBetrag g
    WHERE g.Mandant = UmrechnungUstBetrag.Mandant AND g.RechnungsNr = UmrechnungUstBetrag.RechnungsNr
      AND g.RechnungsJahr = UmrechnungUstBetrag.RechnungsJahr AND g.Satz = UmrechnungUstBetrag.Satz);

-- Cents to add go first to the positions rounded down the most, cents to take back to those
-- rounded up the most; ties in position order. A rate never has more open cents than
-- positions, so each position takes one cent at most.
UPDATE UmrechnungUstBetrag SET Rang = 1 + (
    SELECT COUNT(*) FROM UmrechnungUstBetrag g
    WHERE g.Mandant = UmrechnungUstBetrag.Mandant AND g.RechnungsNr = UmrechnungUstBetrag.RechnungsNr
      AND g.RechnungsJahr = UmrechnungUstBetrag.RechnungsJahr AND g.Satz = UmrechnungUstBetrag.Satz
      AND (CASE WHEN UmrechnungUstBetrag.Offen > 0 THEN g.Genau - g.Anteil * 10000
                ELSE UmrechnungUstBetrag.Genau - UmrechnungUstBetrag.Anteil * 10000 END
           > CASE WHEN UmrechnungUstBetrag.Offen > 0 THEN UmrechnungUstBetrag.Genau - UmrechnungUstBetrag.Anteil * 10000
                  ELSE g.Genau - g.Anteil * 10000 END
           OR (g.Genau - g.Anteil * 10000 = UmrechnungUstBetrag.Genau - UmrechnungUstBetrag.Anteil * 10000
               AND g.Rechnungsposition < UmrechnungUstBetrag.Rechnungsposition)))
WHERE Offen <> 0;

UPDATE UmrechnungUstBetrag SET Anteil = Anteil + CASE WHEN Offen > 0 AND Rang <= Offen THEN 1
                                                      WHEN Offen < 0 AND Rang <= -Offen THEN -1 ELSE 0 END
WHERE Offen <> 0;

UPDATE VKRechnungsposition
SET UstBetrag = (SELECT u.Anteil / 100.0 FROM UmrechnungUstBetrag u
                 WHERE u.Mandant = VKRechnungsposition.Mandant AND u.RechnungsNr = VKRechnungsposition.RechnungsNr
                   AND u.RechnungsJahr = VKRechnungsposition.RechnungsJahr
                   AND u.Rechnungsposition = VKRechnungsposition.Rechnungsposition),
    PosBetrag = (SELECT (u.Netto + u.Anteil) / 100.0 FROM UmrechnungUstBetrag u
                 WHERE u.Mandant = VKRechnungsposition.Mandant AND u.RechnungsNr = VKRechnungsposition.RechnungsNr
                   AND u.RechnungsJahr = VKRechnungsposition.RechnungsJahr
                   AND u.Rechnungsposition = VKRechnungsposition.Rechnungsposition)
WHERE EXISTS (SELECT 1 FROM UmrechnungUstBetrag u
              WHERE u.Mandant = VKRechnungsposition.Mandant AND u.RechnungsNr = VKRechnungsposition.RechnungsNr
                AND u.RechnungsJahr = VKRechnungsposition.RechnungsJahr
                AND u.Rechnungsposition = VKRechnungsposition.Rechnungsposition);

DROP TABLE UmrechnungUstBetrag;
