-- Suppliers of a client company with their purchasing defaults. The supplier key is
-- typed by the user and kept as text; suppliers have no number range. Every other
-- table that names a supplier holds the same text key.
CREATE TABLE Lieferanten (
    Mandant INTEGER NOT NULL,
    LieferantID VARCHAR(20) NOT NULL,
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
    ORT VARCHAR(150),
    Postfach VARCHAR(50),
    Telefon1 VARCHAR(30),
    Telefon2 VARCHAR(30),
    Telefax1 VARCHAR(30),
    Telefax2 VARCHAR(30),
    Email VARCHAR(100),
    Internet VARCHAR(100),
    -- SEPA creditor identifier
    ReferenzID VARCHAR(50),
    LieferantartID INTEGER,
    VersandartID INTEGER,
    BestellartID INTEGER,
    SpracheID INTEGER,
    WaehrungsID INTEGER,
    TourSpeditionID INTEGER,
    UmsatzSteuerJN SMALLINT NOT NULL DEFAULT 0,
    UStNr VARCHAR(50),
    MindestBestellwert NUMERIC(18,2),
    ZahlungsartID INTEGER,
    ZahlungsbedingungID INTEGER,
    LieferbedingungID INTEGER,
    Lieferanteninfo VARCHAR(150),
    -- copies printed of a purchase order
    AnzahlBestellung INTEGER NOT NULL DEFAULT 1,
    DokumentenCode VARCHAR(50),
    UebergabeFibuJN SMALLINT NOT NULL DEFAULT 0,
    KreditorFibu VARCHAR(50),
    RechnungsKreditor VARCHAR(50),
    -- our customer number at the supplier
    UnsereKundenID VARCHAR(50),
    EinkaufskontoID INTEGER,
    ErloeskontoID INTEGER,
    -- 0 A, 1 B, 2 C
    ABCKey SMALLINT NOT NULL DEFAULT 0,
    Bemerkungen TEXT,
    -- flat distance in km as typed; the empty text when not given
    Entfernung VARCHAR(20),
    PRIMARY KEY (Mandant, LieferantID),
    FOREIGN KEY (TourSpeditionID) REFERENCES TourSpeditionen (TourSpeditionID),
    -- country and the code-table values that the window stores as Null when none is chosen
    FOREIGN KEY (LandID) REFERENCES Laender (LandID),
    FOREIGN KEY (Mandant, BrancheID) REFERENCES Branchen (Mandant, BrancheID),
    FOREIGN KEY (Mandant, LieferantartID) REFERENCES Lieferantenarten (Mandant, LieferantartID),
    FOREIGN KEY (Mandant, VersandartID) REFERENCES Versandarten (Mandant, VersandartID),
    FOREIGN KEY (Mandant, BestellartID) REFERENCES Bestellarten (Mandant, BestellartID),
    FOREIGN KEY (Mandant, SpracheID) REFERENCES Sprachen (Mandant, SpracheID),
    FOREIGN KEY (Mandant, WaehrungsID) REFERENCES Waehrungen (Mandant, WaehrungsID),
    FOREIGN KEY (Mandant, ZahlungsartID) REFERENCES Zahlungsarten (Mandant, ZahlungsartID),
    FOREIGN KEY (Mandant, ZahlungsbedingungID) REFERENCES Zahlungsbedingungen (Mandant, ZahlungsbedingungID),
    FOREIGN KEY (Mandant, LieferbedingungID) REFERENCES Lieferbedingungen (Mandant, LieferbedingungID)
);
CREATE INDEX ix_Lieferanten_Mandant_Name1 ON Lieferanten (Mandant, Name1);
CREATE INDEX ix_Lieferanten_TourSpeditionID ON Lieferanten (TourSpeditionID);
CREATE INDEX ix_Lieferanten_LieferantID ON Lieferanten (LieferantID);
