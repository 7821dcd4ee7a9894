-- Staff of the client companies. Every person is also a user of the program:
-- LoginName and LoginKennwort are the log-in. The password is kept as an Argon2id
-- hash text, never readable. Numbers come from the range "Perso".
CREATE TABLE Personalstamm (
    Mandant INTEGER NOT NULL,
    PersonalID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    StandortID INTEGER NOT NULL,
    PersonalgruppeID INTEGER,
    SpracheID INTEGER,
    AbteilungID INTEGER,
    Name1 VARCHAR(100) NOT NULL,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    Vorname VARCHAR(100),
    Strasse VARCHAR(150),
    LandID INTEGER,
    PLZ VARCHAR(50),
    ORT VARCHAR(50),
    Durchwahl VARCHAR(50),
    Telefonprivat VARCHAR(50),
    Email VARCHAR(50),
    Emailprivat VARCHAR(50),
    -- the three dates are kept as the text of their date fields (dd.mm.yyyy);
    -- birth and entry date are the empty text when not given, the leaving date Null
    Geburtsdatum VARCHAR(10),
    DatumEintritt VARCHAR(10),
    DatumAustritt VARCHAR(10),
    Bemerkungen VARCHAR(254),
    LoginName VARCHAR(50),
    LoginKennwort VARCHAR(255),
    -- marks the person for program tracking; carried into the session at log-in
    VerfolgungJN SMALLINT NOT NULL DEFAULT 0,
    PRIMARY KEY (Mandant, PersonalID),
    -- a site that still has staff cannot be deleted
    FOREIGN KEY (Mandant, StandortID) REFERENCES Standorte (Mandant, StandortID),
    -- a country that addresses still name cannot be deleted
    FOREIGN KEY (LandID) REFERENCES Laender (LandID)
);
CREATE INDEX ix_Personalstamm_Mandant_StandortID ON Personalstamm (Mandant, StandortID);
CREATE INDEX ix_Personalstamm_Mandant_LoginName ON Personalstamm (Mandant, LoginName);
CREATE INDEX ix_Personalstamm_PersonalID ON Personalstamm (PersonalID);
