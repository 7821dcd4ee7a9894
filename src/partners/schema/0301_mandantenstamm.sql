-- Client companies of the installation. The client number keys nearly every other
-- table; the log-in offers these rows and the chosen one becomes the session's client.
-- New numbers come from the number range "Manda" of the logged-in client.
CREATE TABLE Mandantenstamm (
    Mandant INTEGER NOT NULL,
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
    SpracheID INTEGER,
    WaehrungsID INTEGER,
    Postfach VARCHAR(50),
    Telefon1 VARCHAR(50),
    Telefon2 VARCHAR(50),
    Telefon3 VARCHAR(50),
    Telefax1 VARCHAR(50),
    Telefax2 VARCHAR(50),
    Telefax3 VARCHAR(50),
    Email VARCHAR(100),
    Internet VARCHAR(100),
    -- SEPA creditor identifier of the company
    SepaID VARCHAR(35),
    Bemerkungen TEXT,
    -- full path of the logo picture; the picture itself is not stored
    Logo VARCHAR(260),
    PRIMARY KEY (Mandant),
    -- a country that addresses still name cannot be deleted
    FOREIGN KEY (LandID) REFERENCES Laender (LandID)
);
CREATE INDEX ix_Mandantenstamm_Name1 ON Mandantenstamm (Name1);
