-- Field sales representatives of a client company. Provisionslauf says at which step
-- of the sales chain a commission is computed: 0 never, 1 order processing,
-- 2 invoice creation, 3 payment posting. Numbers come from the range "Ausd".
CREATE TABLE Aussendienst (
    Mandant INTEGER NOT NULL,
    AussendienstID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    SpracheID INTEGER,
    GebietID INTEGER,
    Name1 VARCHAR(100) NOT NULL,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    Vorname VARCHAR(100),
    Strasse VARCHAR(150),
    LandID INTEGER,
    PLZ VARCHAR(50),
    ORT VARCHAR(50),
    Provisionslauf SMALLINT NOT NULL DEFAULT 0,
    Durchwahl VARCHAR(50),
    Telefonprivat VARCHAR(50),
    Email VARCHAR(50),
    Emailprivat VARCHAR(50),
    -- kept as the text of their date fields (dd.mm.yyyy), the empty text when not given
    Geburtsdatum VARCHAR(10),
    DatumEintritt VARCHAR(10),
    Bemerkungen VARCHAR(254),
    PRIMARY KEY (Mandant, AussendienstID),
    CHECK (Provisionslauf BETWEEN 0 AND 3),
    -- a country that addresses still name cannot be deleted
    FOREIGN KEY (LandID) REFERENCES Laender (LandID),
    FOREIGN KEY (Mandant, GebietID) REFERENCES Gebiete (Mandant, GebietID)
);
CREATE INDEX ix_Aussendienst_Mandant_Name1 ON Aussendienst (Mandant, Name1);
