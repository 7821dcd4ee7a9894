-- Prospective customers; offers are written for them. Keys come from the range "Inter"
-- or are typed (numbers; the range follows a typed key).
CREATE TABLE Interessenten (
    Mandant INTEGER NOT NULL,
    InteressentenID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    AnredeID INTEGER,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    -- 0 when no industry is chosen
    BrancheID INTEGER,
    Name1 VARCHAR(100) NOT NULL,
    Namenszusatz VARCHAR(100),
    Strasse VARCHAR(150),
    LandID INTEGER,
    PLZ VARCHAR(50),
    ORT VARCHAR(150),
    Postfach VARCHAR(50),
    Telefon1 VARCHAR(30),
    Telefon2 VARCHAR(30),
    Telefax1 VARCHAR(30),
    Telefax2 VARCHAR(30),
    Email VARCHAR(50),
    Internet VARCHAR(50),
    -- the bank code itself (as chosen in the bank-code list), not a row id
    BLZID VARCHAR(20),
    Konto VARCHAR(30),
    VerbandID INTEGER,
    VersandartID INTEGER,
    SpracheID INTEGER,
    WaehrungsID INTEGER,
    TourSpeditionID INTEGER,
    UmsatzSteuerJN SMALLINT NOT NULL DEFAULT 0,
    UStNr VARCHAR(50),
    ZahlungsartID INTEGER,
    ZahlungsbedingungID INTEGER,
    -- 0 when no delivery terms are chosen
    LieferbedingungID INTEGER,
    AussendienstID INTEGER,
    UebergabeFibuJN SMALLINT NOT NULL DEFAULT 0,
    DebitorFibu VARCHAR(50),
    Rechnungsdebitor VARCHAR(50),
    ErloeskontoID INTEGER,
    Interessenteninfo VARCHAR(150),
    DokumentenCode VARCHAR(50),
    PRIMARY KEY (Mandant, InteressentenID),
    FOREIGN KEY (TourSpeditionID) REFERENCES TourSpeditionen (TourSpeditionID),
    FOREIGN KEY (Mandant, AussendienstID) REFERENCES Aussendienst (Mandant, AussendienstID),
    -- country and the code-table values that the window stores as Null when none is chosen
    FOREIGN KEY (LandID) REFERENCES Laender (LandID),
    FOREIGN KEY (Mandant, VersandartID) REFERENCES Versandarten (Mandant, VersandartID),
    FOREIGN KEY (Mandant, SpracheID) REFERENCES Sprachen (Mandant, SpracheID),
    FOREIGN KEY (Mandant, WaehrungsID) REFERENCES Waehrungen (Mandant, WaehrungsID),
    FOREIGN KEY (Mandant, ZahlungsartID) REFERENCES Zahlungsarten (Mandant, ZahlungsartID),
    FOREIGN KEY (Mandant, ZahlungsbedingungID) REFERENCES Zahlungsbedingungen (Mandant, ZahlungsbedingungID)
);
CREATE INDEX ix_Interessenten_Mandant_Name1 ON Interessenten (Mandant, Name1);
CREATE INDEX ix_Interessenten_Mandant_AussendienstID ON Interessenten (Mandant, AussendienstID);
CREATE INDEX ix_Interessenten_TourSpeditionID ON Interessenten (TourSpeditionID);
CREATE INDEX ix_Interessenten_InteressentenID ON Interessenten (InteressentenID);
