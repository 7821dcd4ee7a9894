-- The seller's tax identification that every invoice states (UStG § 14 (4)): the VAT
-- identification number and the tax number the tax office gave the client company.
ALTER TABLE Mandantenstamm ADD COLUMN UStIdNr VARCHAR(20);
ALTER TABLE Mandantenstamm ADD COLUMN Steuernummer VARCHAR(30);
