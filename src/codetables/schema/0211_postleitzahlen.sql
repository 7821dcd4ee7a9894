-- Postcodes of each country, shared by all client companies (no Mandant). A postcode is
-- unique within its country only; the pair is typed by the user and never changed after the
-- row is created.

-- Vorwahl is the dialling code of the place, Laenge and Breite its longitude and latitude
-- (kept as typed texts), KFZ its vehicle registration code.
CREATE TABLE Postleitzahlen (
    LandID INTEGER NOT NULL,
    PLZ VARCHAR(50) NOT NULL,
    Vorwahl VARCHAR(50),
    ORT VARCHAR(50) NOT NULL,
    Laenge VARCHAR(50),
    Breite VARCHAR(50),
    KFZ VARCHAR(50),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (LandID, PLZ),
    -- a country that still has postcodes cannot be deleted
    FOREIGN KEY (LandID) REFERENCES Laender (LandID)
);
-- the search finds a postcode without its country
CREATE INDEX ix_Postleitzahlen_PLZ ON Postleitzahlen (PLZ);
-- places of a country, for address entry
CREATE INDEX ix_Postleitzahlen_LandID_ORT ON Postleitzahlen (LandID, ORT);
