-- Packing slips, made from a released sales order and numbered from the client's number
-- range "PS" within the year they are made. The head names the order; the customer is
-- reached through it.
CREATE TABLE Packscheinkopf (
    Mandant INTEGER NOT NULL,
    PackscheinNr BIGINT NOT NULL,
    PackscheinJahr INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    AuftragsNr BIGINT NOT NULL,
    AuftragsJahr INTEGER NOT NULL,
    -- 40 made, 50 printed, 55 released, 60 delivery note made, 70 delivery note printed,
    -- 80 posted, 90/100 invoiced/printed, 125/150 part-paid/paid, 300 cancelled
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 40,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, PackscheinNr, PackscheinJahr),
    FOREIGN KEY (Mandant, AuftragsNr, AuftragsJahr) REFERENCES Auftragskopf (Mandant, AuftragsNr, AuftragsJahr)
);

CREATE INDEX ix_Packscheinkopf_Mandant_Auftrag ON Packscheinkopf (Mandant, AuftragsNr, AuftragsJahr);
CREATE INDEX ix_Packscheinkopf_Mandant_StandortID_Status ON Packscheinkopf (Mandant, StandortID, Verarbeitungsstatus);

-- Packing-slip positions: one per reservation row of the order, naming the reserved stock
-- unit the quantity is packed from. An order position reserved over three units gives
-- three packing-slip positions. They are built from the reservations, not from stored
-- order positions, so they carry no foreign key to the order position.
CREATE TABLE Packscheinposition (
    Mandant INTEGER NOT NULL,
    PackscheinNr BIGINT NOT NULL,
    PackscheinJahr INTEGER NOT NULL,
    Packscheinposition INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    AuftragsNr BIGINT NOT NULL,
    AuftragsJahr INTEGER NOT NULL,
    Auftragsposition INTEGER NOT NULL,
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 40,
    ArtikelNr VARCHAR(50) NOT NULL,
    NRArtikelJN SMALLINT NOT NULL DEFAULT 0,
    Liefertermin TIMESTAMP,
    Auftragsmenge NUMERIC(18,4),
    -- may be lowered in the position editor before the delivery note is made
    Packmenge NUMERIC(18,4),
    BuchungsID BIGINT,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, PackscheinNr, PackscheinJahr, Packscheinposition),
    FOREIGN KEY (Mandant, PackscheinNr, PackscheinJahr) REFERENCES Packscheinkopf (Mandant, PackscheinNr, PackscheinJahr),
    -- the stock unit (units are never deleted)
    FOREIGN KEY (Mandant, BuchungsID) REFERENCES Buchungseinheiten (Mandant, BuchungsID)
);

CREATE INDEX ix_Packscheinposition_Auftragsposition ON Packscheinposition (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition);
CREATE INDEX ix_Packscheinposition_Mandant_BuchungsID ON Packscheinposition (Mandant, BuchungsID);
CREATE INDEX ix_Packscheinposition_Mandant_ArtikelNr ON Packscheinposition (Mandant, ArtikelNr);
