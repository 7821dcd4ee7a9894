-- Delivery tours and carriers. The table is shared by all client companies (it has
-- no client column); new numbers come from the range "TourS" of the logged-in client.
CREATE TABLE TourSpeditionen (
    TourSpeditionID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    AnredeID INTEGER,
    BrancheID INTEGER,
    Name1 VARCHAR(100) NOT NULL,
    Namenszusatz VARCHAR(100),
    Strasse VARCHAR(150),
    LandID INTEGER,
    PLZ VARCHAR(50),
    ORT VARCHAR(50),
    Postfach VARCHAR(50),
    Telefon VARCHAR(50),
    Telefax VARCHAR(50),
    Email VARCHAR(100),
    Web VARCHAR(100),
    -- the bank code itself (as chosen in the bank-code list), not a row id
    BLZID VARCHAR(20),
    Konto VARCHAR(30),
    Bemerkungen VARCHAR(255),
    PRIMARY KEY (TourSpeditionID),
    -- a country that addresses still name cannot be deleted
    FOREIGN KEY (LandID) REFERENCES Laender (LandID)
);
CREATE INDEX ix_TourSpeditionen_Name1 ON TourSpeditionen (Name1);
