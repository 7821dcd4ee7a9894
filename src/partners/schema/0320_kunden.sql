-- Customers of a client company with the sales defaults that orders take over.
-- Keys come from the range "Kund" or are typed (numbers; the range follows a typed key).
CREATE TABLE Kunden (
    Mandant INTEGER NOT NULL,
    KundenID INTEGER NOT NULL,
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
    Telefon1 VARCHAR(50),
    Telefon2 VARCHAR(50),
    Telefax1 VARCHAR(50),
    Telefax2 VARCHAR(50),
    Email VARCHAR(100),
    Internet VARCHAR(100),
    VerbandID INTEGER,
    -- SEPA reference of the customer
    ReferenzID VARCHAR(50),
    KundenartID INTEGER,
    VersandartID INTEGER,
    AuftragsartID INTEGER,
    LiefertermintextID INTEGER,
    SpracheID INTEGER,
    WaehrungsID INTEGER,
    TourSpeditionID INTEGER,
    KreditLimit NUMERIC(18,2),
    UmsatzSteuerJN SMALLINT NOT NULL DEFAULT 0,
    UStNr VARCHAR(50),
    ZahlungsartID INTEGER,
    ZahlungsbedingungID INTEGER,
    -- 0 when no delivery terms are chosen
    LieferbedingungID INTEGER,
    AussendienstID INTEGER,
    Kundeninfo VARCHAR(255),
    -- copies printed of each sales document
    AnzahlAuftragsbestaetigung INTEGER NOT NULL DEFAULT 1,
    AnzahlPackschein INTEGER NOT NULL DEFAULT 1,
    AnzahlLieferschein INTEGER NOT NULL DEFAULT 1,
    AnzahlRechnung INTEGER NOT NULL DEFAULT 1,
    UebergabeFibuJN SMALLINT NOT NULL DEFAULT 0,
    DebitorFibu VARCHAR(50),
    Rechnungsdebitor VARCHAR(50),
    SammelRechnungJN SMALLINT NOT NULL DEFAULT 0,
    SammelrechnungsartID INTEGER,
    Sammelkonto VARCHAR(50),
    -- customer credit balance
    Kundenumsatz NUMERIC(18,2),
    -- planned yearly turnover
    Planumsatz NUMERIC(18,2),
    DokumentenCode VARCHAR(50),
    -- password of the archived documents, scrambled
    PWDDokumente VARCHAR(255),
    ErloeskontoID INTEGER,
    -- 0 A, 1 B, 2 C
    ABCKey SMALLINT NOT NULL DEFAULT 0,
    -- sales-price basis 0 to 6: price list, ex works, free house, cash, sales price 1 to 3
    VKPreis SMALLINT,
    Bemerkungen TEXT,
    PRIMARY KEY (Mandant, KundenID),
    -- a tour or representative that customers still use cannot be deleted
    FOREIGN KEY (TourSpeditionID) REFERENCES TourSpeditionen (TourSpeditionID),
    FOREIGN KEY (Mandant, AussendienstID) REFERENCES Aussendienst (Mandant, AussendienstID),
    -- country and the code-table values that the window stores as Null when none is chosen
    FOREIGN KEY (LandID) REFERENCES Laender (LandID),
    FOREIGN KEY (Mandant, KundenartID) REFERENCES Kundenarten (Mandant, KundenartID),
    FOREIGN KEY (Mandant, VersandartID) REFERENCES Versandarten (Mandant, VersandartID),
    FOREIGN KEY (Mandant, AuftragsartID) REFERENCES Auftragsarten (Mandant, AuftragsartID),
    FOREIGN KEY (Mandant, LiefertermintextID) REFERENCES Liefertermintexte (Mandant, LiefertermintextID),
    FOREIGN KEY (Mandant, SpracheID) REFERENCES Sprachen (Mandant, SpracheID),
    FOREIGN KEY (Mandant, WaehrungsID) REFERENCES Waehrungen (Mandant, WaehrungsID),
    FOREIGN KEY (Mandant, ZahlungsartID) REFERENCES Zahlungsarten (Mandant, ZahlungsartID),
    FOREIGN KEY (Mandant, ZahlungsbedingungID) REFERENCES Zahlungsbedingungen (Mandant, ZahlungsbedingungID),
    FOREIGN KEY (Mandant, SammelrechnungsartID) REFERENCES Sammelrechnungsarten (Mandant, SammelrechnungsartID)
);
CREATE INDEX ix_Kunden_Mandant_Name1 ON Kunden (Mandant, Name1);
CREATE INDEX ix_Kunden_Mandant_PLZ ON Kunden (Mandant, PLZ);
CREATE INDEX ix_Kunden_Mandant_AussendienstID ON Kunden (Mandant, AussendienstID);
CREATE INDEX ix_Kunden_TourSpeditionID ON Kunden (TourSpeditionID);
-- the customer search finds a row by its number alone
CREATE INDEX ix_Kunden_KundenID ON Kunden (KundenID);
