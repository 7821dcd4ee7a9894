-- The client company's own delivery addresses, one site each. Purchase orders offer
-- them per site. Numbers come from the range "Liefa".
CREATE TABLE Lieferadressen (
    Mandant INTEGER NOT NULL,
    LieferadressID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    StandortID INTEGER NOT NULL,
    Name1 VARCHAR(100) NOT NULL,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    Namenszusatz VARCHAR(100),
    Strasse VARCHAR(150),
    LandID INTEGER,
    PLZ VARCHAR(50),
    ORT VARCHAR(50),
    Postfach VARCHAR(50),
    Telefon1 VARCHAR(50),
    Telefon2 VARCHAR(50),
    Telefon3 VARCHAR(50),
    Telefax1 VARCHAR(50),
    Telefax2 VARCHAR(50),
    Telefax3 VARCHAR(50),
    Email VARCHAR(100),
    Internet VARCHAR(100),
    Bemerkungen TEXT,
    PRIMARY KEY (Mandant, LieferadressID),
    -- a site that still has delivery addresses cannot be deleted
    FOREIGN KEY (Mandant, StandortID) REFERENCES Standorte (Mandant, StandortID),
    -- a country that addresses still name cannot be deleted
    FOREIGN KEY (LandID) REFERENCES Laender (LandID)
);
CREATE INDEX ix_Lieferadressen_Mandant_StandortID ON Lieferadressen (Mandant, StandortID);
CREATE INDEX ix_Lieferadressen_LieferadressID ON Lieferadressen (LieferadressID);
