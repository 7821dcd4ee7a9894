-- Areas of a warehouse. Numbers come from the range "LGBer".
CREATE TABLE Lagerbereiche (
    Mandant INTEGER NOT NULL,
    LagerID INTEGER NOT NULL,
    LagerbereichID INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    Lagerbereich VARCHAR(100) NOT NULL,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    InventurJN SMALLINT NOT NULL DEFAULT 0,
    DatumInventur TIMESTAMP,
    PRIMARY KEY (Mandant, LagerID, LagerbereichID),
    -- a warehouse that still has areas cannot be deleted
    FOREIGN KEY (Mandant, LagerID) REFERENCES Lager (Mandant, LagerID)
);
CREATE INDEX ix_Lagerbereiche_Mandant_StandortID_LagerID ON Lagerbereiche (Mandant, StandortID, LagerID);
