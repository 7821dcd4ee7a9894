-- Stocktaking positions, one per counted stock unit. LagerMenge is the unit's quantity
-- when the stocktaking started; KorrekturMenge the counted quantity (equal to
-- LagerMenge until a different count is corrected).
CREATE TABLE Inventurpositionen (
    Mandant INTEGER NOT NULL,
    InventurID INTEGER NOT NULL,
    InventurPosition BIGINT NOT NULL,
    StandortID INTEGER,
    LagerID INTEGER,
    LagerbereichID INTEGER,
    LagerzoneID INTEGER,
    -- the empty text when the unit lies at no bin
    Stellplatz VARCHAR(50),
    ArtikelNr VARCHAR(50),
    LagerMenge NUMERIC(18,4),
    MengeneinheitID INTEGER,
    BuchungsID BIGINT,
    KorrekturMenge NUMERIC(18,4),
    Anwender VARCHAR(50),
    PRIMARY KEY (Mandant, InventurID, InventurPosition),
    FOREIGN KEY (Mandant, InventurID) REFERENCES InventurKopf (Mandant, InventurID),
    FOREIGN KEY (Mandant, BuchungsID) REFERENCES Buchungseinheiten (Mandant, BuchungsID)
);
-- the correction finds a position by stocktaking, position and unit
CREATE INDEX ix_Inventurpositionen_InventurID_BuchungsID ON Inventurpositionen (InventurID, BuchungsID);
CREATE INDEX ix_Inventurpositionen_Mandant_BuchungsID ON Inventurpositionen (Mandant, BuchungsID);
