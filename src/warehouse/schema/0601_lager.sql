-- Warehouses of a client company and site: the top level of the structure
-- warehouse > area > zone > storage bin. Numbers come from the range "Lage".
-- Only a rack warehouse (RegallagerJN) has storage bins.
CREATE TABLE Lager (
    Mandant INTEGER NOT NULL,
    LagerID INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    Lager VARCHAR(100) NOT NULL,
    Beschreibung VARCHAR(255),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    FlaechenlagerJN SMALLINT NOT NULL DEFAULT 0,
    SperrlagerJN SMALLINT NOT NULL DEFAULT 0,
    ProduktionslagerJN SMALLINT NOT NULL DEFAULT 0,
    MischlagerJN SMALLINT NOT NULL DEFAULT 0,
    RegallagerJN SMALLINT NOT NULL DEFAULT 0,
    QuarantaenelagerJN SMALLINT NOT NULL DEFAULT 0,
    VerkaufslagerJN SMALLINT NOT NULL DEFAULT 0,
    MieteJN SMALLINT NOT NULL DEFAULT 0,
    -- floor area in square metres
    Groesse NUMERIC(18,2) NOT NULL DEFAULT 0,
    MietkostenMonat NUMERIC(18,2) NOT NULL DEFAULT 0,
    NebenkostenMonat NUMERIC(18,2) NOT NULL DEFAULT 0,
    -- stocktaking mark, written only by the stocktaking
    InventurJN SMALLINT NOT NULL DEFAULT 0,
    DatumInventur TIMESTAMP,
    PRIMARY KEY (Mandant, LagerID),
    -- a site that still has warehouses cannot be deleted
    FOREIGN KEY (Mandant, StandortID) REFERENCES Standorte (Mandant, StandortID)
);
CREATE INDEX ix_Lager_Mandant_StandortID ON Lager (Mandant, StandortID);
