-- A payment term's net days: an invoice is due at its date plus these days, while the discount
-- days only say how long the cash discount may be taken. Terms kept before are given the days
-- their names promise ("30 Tage netto"), else their discount days, so that their invoices keep
-- the due date they had.
ALTER TABLE Zahlungsbedingungen ADD COLUMN Nettotage INTEGER;
UPDATE Zahlungsbedingungen SET Nettotage = 30 WHERE Zahlungsbedingung IN ('30 Tage netto', '14 Tage 2 % Skonto, 30 Tage netto');
UPDATE Zahlungsbedingungen SET Nettotage = COALESCE(Skontotage, 0) WHERE Nettotage IS NULL;
