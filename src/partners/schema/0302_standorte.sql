-- Sites of a client company. The log-in chooses one; stock, documents, own delivery
-- addresses and persons belong to a site. Numbers come from the range "Stand".
CREATE TABLE Standorte (
    Mandant INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    Name1 VARCHAR(100) NOT NULL,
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
    PRIMARY KEY (Mandant, StandortID),
    -- a country that addresses still name cannot be deleted
    FOREIGN KEY (LandID) REFERENCES Laender (LandID)
);
-- the site window finds a site by its number alone
CREATE INDEX ix_Standorte_StandortID ON Standorte (StandortID);
