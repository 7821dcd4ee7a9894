-- Bank codes, shared by all client companies (no Mandant). Keys come from the number range
-- "Banke" of the creating client. The bank code BLZ is an ordinary column and is not unique:
-- the same code may exist in several countries.

-- BezeichnungKurz is the short name the bank-code lookups show beside the code; LandID, PLZ
-- and ORT come from the country and postcode lookups (the place can be edited afterwards,
-- so the postcode is not tied to the postcode table).
CREATE TABLE Bankleitzahlen (
    BLZID INTEGER NOT NULL,
    BLZ VARCHAR(30) NOT NULL,
    BezeichnungLang TEXT,
    BezeichnungKurz VARCHAR(255),
    BezeichnungKurzBTX VARCHAR(255),
    LandID INTEGER NOT NULL,
    PLZ VARCHAR(50) NOT NULL,
    ORT VARCHAR(255) NOT NULL,
    PAN VARCHAR(50),
    BIC VARCHAR(50),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (BLZID),
    -- a country that still has bank codes cannot be deleted
    FOREIGN KEY (LandID) REFERENCES Laender (LandID)
);
-- the search finds a bank by its code
CREATE INDEX ix_Bankleitzahlen_BLZ ON Bankleitzahlen (BLZ);
-- bank details by country and code (BIC and short name for an account)
CREATE INDEX ix_Bankleitzahlen_LandID_BLZ ON Bankleitzahlen (LandID, BLZ);
-- bank-code lookup filtered by country and place
CREATE INDEX ix_Bankleitzahlen_LandID_ORT ON Bankleitzahlen (LandID, ORT);
