-- Delivery notes, made from a packing slip and numbered from the client's number range
-- "LS" within the year they are made. The site column is named Standort here. Order and
-- customer are reached through the packing slip.
CREATE TABLE Lieferscheinkopf (
    Mandant INTEGER NOT NULL,
    LieferscheinNr BIGINT NOT NULL,
    LieferscheinJahr INTEGER NOT NULL,
    Standort INTEGER NOT NULL,
    PackscheinNr BIGINT NOT NULL,
    PackscheinJahr INTEGER NOT NULL,
    -- 60 made, 70 printed, 80 posted, 90/100 invoiced/printed, 125/150 part-paid/paid,
    -- 400 cancelled
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 60,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, LieferscheinNr, LieferscheinJahr),
    FOREIGN KEY (Mandant, PackscheinNr, PackscheinJahr) REFERENCES Packscheinkopf (Mandant, PackscheinNr, PackscheinJahr)
);

CREATE INDEX ix_Lieferscheinkopf_Mandant_Packschein ON Lieferscheinkopf (Mandant, PackscheinNr, PackscheinJahr);
CREATE INDEX ix_Lieferscheinkopf_Mandant_Standort_Status ON Lieferscheinkopf (Mandant, Standort, Verarbeitungsstatus);

-- Delivery-note positions: one per packing-slip position, the packed quantity becoming the
-- delivered quantity of the same stock unit. A cancelled delivery note leaves its packing
-- slip free for correction, so the positions do not hold the packing-slip position by a
-- foreign key.
CREATE TABLE Lieferscheinposition (
    Mandant INTEGER NOT NULL,
    LieferscheinNr BIGINT NOT NULL,
    LieferscheinJahr INTEGER NOT NULL,
    Lieferscheinposition INTEGER NOT NULL,
    Standort INTEGER NOT NULL,
    PackscheinNr BIGINT NOT NULL,
    PackscheinJahr INTEGER NOT NULL,
    Packscheinposition INTEGER NOT NULL,
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 60,
    ArtikelNr VARCHAR(50) NOT NULL,
    NRArtikelJN SMALLINT NOT NULL DEFAULT 0,
    Liefertermin TIMESTAMP,
    Liefermenge NUMERIC(18,4),
    BuchungsID BIGINT,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, LieferscheinNr, LieferscheinJahr, Lieferscheinposition),
    FOREIGN KEY (Mandant, LieferscheinNr, LieferscheinJahr) REFERENCES Lieferscheinkopf (Mandant, LieferscheinNr, LieferscheinJahr),
    -- the stock unit (units are never deleted)
    FOREIGN KEY (Mandant, BuchungsID) REFERENCES Buchungseinheiten (Mandant, BuchungsID)
);

CREATE INDEX ix_Lieferscheinposition_Packscheinposition ON Lieferscheinposition (Mandant, PackscheinNr, PackscheinJahr, Packscheinposition);
CREATE INDEX ix_Lieferscheinposition_Mandant_BuchungsID ON Lieferscheinposition (Mandant, BuchungsID);
CREATE INDEX ix_Lieferscheinposition_Mandant_ArtikelNr ON Lieferscheinposition (Mandant, ArtikelNr);
