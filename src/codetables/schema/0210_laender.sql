-- Countries, shared by all client companies (no Mandant). Keys come from the number range
-- "Laen" of the client that creates the row; the primary key refuses a key that another
-- client's counter has used already.

-- Land is the country code (the IBAN computation takes it), Beschreibung the country name
-- that the country lookups show.
CREATE TABLE Laender (
    LandID INTEGER NOT NULL,
    Land VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (LandID)
);
-- country lookups by code
CREATE INDEX ix_Laender_Land ON Laender (Land);
