-- Offers to prospects (Interessenten), numbered from the client's number range "AnGe"
-- within the offer year. An offer is never turned into an order; it is printed, cancelled
-- or left as it is.
CREATE TABLE Angebotskopf (
    Mandant INTEGER NOT NULL,
    AngebotsNr BIGINT NOT NULL,
    AngebotsJahr INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    InteressentenID INTEGER NOT NULL,
    -- 10 entered, 35 open in the offer window, 39 printed, 200 cancelled
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
    SachbearbeiterMandantID INTEGER,
    TourSpeditionID INTEGER,
    ZahlungsbedingungID INTEGER,
    ZahlungsartID INTEGER,
    LieferbedingungID INTEGER,
    VersandartID INTEGER,
    AussendienstID INTEGER,
    Liefertermin TIMESTAMP,
    Angebotskopftext TEXT,
    AngebotsFusstext TEXT,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, AngebotsNr, AngebotsJahr),
    -- partners, staff and the site named by the head cannot be deleted; the terms columns
    -- carry no key, like those of the order head
    FOREIGN KEY (Mandant, StandortID) REFERENCES Standorte (Mandant, StandortID),
    FOREIGN KEY (Mandant, InteressentenID) REFERENCES Interessenten (Mandant, InteressentenID),
    FOREIGN KEY (Mandant, SachbearbeiterMandantID) REFERENCES Personalstamm (Mandant, PersonalID),
    FOREIGN KEY (TourSpeditionID) REFERENCES TourSpeditionen (TourSpeditionID),
    FOREIGN KEY (Mandant, AussendienstID) REFERENCES Aussendienst (Mandant, AussendienstID)
);

-- The offer control list filters by site, delivery date and status range.
CREATE INDEX ix_Angebotskopf_Mandant_StandortID_Liefertermin ON Angebotskopf (Mandant, StandortID, Liefertermin);
CREATE INDEX ix_Angebotskopf_Mandant_Verarbeitungsstatus ON Angebotskopf (Mandant, Verarbeitungsstatus);
CREATE INDEX ix_Angebotskopf_Mandant_InteressentenID ON Angebotskopf (Mandant, InteressentenID);

-- Offer positions. The server refuses a second position with the same number in one offer;
-- the offer window relies on that refusal to move to the next free number.
CREATE TABLE Angebotsposition (
    Mandant INTEGER NOT NULL,
    AngebotsNr BIGINT NOT NULL,
    AngebotsJahr INTEGER NOT NULL,
    Angebotsposition INTEGER NOT NULL,
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
    ArtikelNr VARCHAR(50) NOT NULL,
    Menge NUMERIC(18,4),
    Preis NUMERIC(18,4),
    PreisProEinheitID INTEGER,
    PreisProeinheit NUMERIC(18,4),
    MengeneinheitID INTEGER,
    ust NUMERIC(18,4),
    -- quantity x price / price unit, kept unrounded
    Positionswert NUMERIC(18,4),
    Bemerkung VARCHAR(500),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, AngebotsNr, AngebotsJahr, Angebotsposition),
    FOREIGN KEY (Mandant, AngebotsNr, AngebotsJahr) REFERENCES Angebotskopf (Mandant, AngebotsNr, AngebotsJahr),
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr)
);

CREATE INDEX ix_Angebotsposition_Mandant_ArtikelNr ON Angebotsposition (Mandant, ArtikelNr);
