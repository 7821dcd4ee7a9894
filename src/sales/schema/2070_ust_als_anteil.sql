-- The VAT rate has two forms. The code table UST keeps it as a person types it, a percentage
-- (UST.ust 19 for 19 %, whatever the comment of 0230_waehrungen_ust.sql says). Every document
-- row keeps the fraction (ust 0.19), which the amount rule, the sales chain, the views, the
-- procedures and the reports compute with. The program converts between the two at one place
-- (services/document/Amounts: UstAnteil, UstProzent).
--
-- The order window and the offer, purchase order and cash desk windows once stored the code
-- table's percentage into their rows unconverted. A fraction of 1 or more is impossible (the
-- code-table window refuses 100 % and more), so every document row with a rate of 1 or more
-- holds such a percentage and is divided by 100 here. Stored amounts computed from it (the
-- sales invoice positions' UstBetrag and PosBetrag) are left to a later file.
UPDATE Auftragsposition SET ust = ust / 100.0 WHERE ust >= 1;
UPDATE Angebotsposition SET ust = ust / 100.0 WHERE ust >= 1;
UPDATE VKRechnungsposition SET ust = ust / 100.0 WHERE ust >= 1;
UPDATE Bestellposition SET ust = ust / 100.0 WHERE ust >= 1;
UPDATE EKRechnungsposition SET ust = ust / 100.0 WHERE ust >= 1;
