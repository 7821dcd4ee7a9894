-- A scratch row belongs to the log-in that wrote it (LoginNr, beside the user's name) and, on a
-- receipt against a purchase order, carries the order year of the chosen position: the
-- document date of the delivery may lie in another year than the order.
ALTER TABLE tmpLagerbuchung ADD COLUMN LoginNr INTEGER;
ALTER TABLE tmpLagerbuchung ADD COLUMN Bestelljahr INTEGER;
