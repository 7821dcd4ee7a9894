-- The warehouse-handling classification of articles in three levels: class, main group,
-- sub-group.

-- Keys from the range "LagK".
CREATE TABLE Lagerklassen (
    Mandant INTEGER NOT NULL,
    LagerklasseID INTEGER NOT NULL,
    Lagerklasse VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, LagerklasseID)
);

-- Main groups, each below one class. Keys from the range "LGHau".
CREATE TABLE Lagerhauptgruppen (
    Mandant INTEGER NOT NULL,
    LagerhauptgruppeID INTEGER NOT NULL,
    Lagerhauptgruppe VARCHAR(50) NOT NULL,
    LagerklasseID INTEGER NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, LagerhauptgruppeID),
    -- a class that still has main groups cannot be deleted
    FOREIGN KEY (Mandant, LagerklasseID) REFERENCES Lagerklassen (Mandant, LagerklasseID)
);
-- the main-group lookup lists the groups of one class
CREATE INDEX ix_Lagerhauptgruppen_Mandant_LagerklasseID ON Lagerhauptgruppen (Mandant, LagerklasseID);

-- Sub-groups store both their class and their main group; nothing but the entry window
-- ties the two together. Keys from the range "LGUnt".
CREATE TABLE Lageruntergruppen (
    Mandant INTEGER NOT NULL,
    LageruntergruppeID INTEGER NOT NULL,
    LagerklasseID INTEGER NOT NULL,
    LagerhauptgruppeID INTEGER NOT NULL,
    Lageruntergruppe VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, LageruntergruppeID),
    FOREIGN KEY (Mandant, LagerklasseID) REFERENCES Lagerklassen (Mandant, LagerklasseID),
    -- a main group that still has sub-groups cannot be deleted
    FOREIGN KEY (Mandant, LagerhauptgruppeID) REFERENCES Lagerhauptgruppen (Mandant, LagerhauptgruppeID)
);
CREATE INDEX ix_Lageruntergruppen_Mandant_LagerklasseID ON Lageruntergruppen (Mandant, LagerklasseID);
-- the sub-group lookup lists the groups of one main group
CREATE INDEX ix_Lageruntergruppen_Mandant_LagerhauptgruppeID ON Lageruntergruppen (Mandant, LagerhauptgruppeID);
