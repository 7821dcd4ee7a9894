-- Zones of an area. Numbers come from the range "LGZon".
CREATE TABLE Lagerzonen (
    Mandant INTEGER NOT NULL,
    LagerID INTEGER NOT NULL,
    LagerbereichID INTEGER NOT NULL,
    LagerzoneID INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    Lagerzone VARCHAR(100) NOT NULL,
    AnzahlGaenge INTEGER,
    AnzahlKanaele INTEGER,
    AnzahlSeiten INTEGER,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    InventurJN SMALLINT NOT NULL DEFAULT 0,
    DatumInventur TIMESTAMP,
    PRIMARY KEY (Mandant, LagerID, LagerbereichID, LagerzoneID),
    -- an area that still has zones cannot be deleted
    FOREIGN KEY (Mandant, LagerID, LagerbereichID) REFERENCES Lagerbereiche (Mandant, LagerID, LagerbereichID)
);
CREATE INDEX ix_Lagerzonen_Mandant_StandortID_LagerID ON Lagerzonen (Mandant, StandortID, LagerID, LagerbereichID);
