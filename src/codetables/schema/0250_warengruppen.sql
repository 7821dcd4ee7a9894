-- The goods classification of articles in three levels: class, main group, sub-group.

-- Keys from the range "WarKl".
CREATE TABLE Warenklassen (
    Mandant INTEGER NOT NULL,
    WarenklasseID INTEGER NOT NULL,
    Warenklasse VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, WarenklasseID)
);

-- Main groups, each below one class. Keys from the range "WHaup".
CREATE TABLE Warenhauptgruppen (
    Mandant INTEGER NOT NULL,
    WarenhauptgruppeID INTEGER NOT NULL,
    Warenhauptgruppe VARCHAR(50) NOT NULL,
    WarenklasseID INTEGER NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, WarenhauptgruppeID),
    -- a class that still has main groups cannot be deleted
    FOREIGN KEY (Mandant, WarenklasseID) REFERENCES Warenklassen (Mandant, WarenklasseID)
);
-- the main-group lookup lists the groups of one class
CREATE INDEX ix_Warenhauptgruppen_Mandant_WarenklasseID ON Warenhauptgruppen (Mandant, WarenklasseID);

-- Sub-groups store both their class and their main group; nothing but the entry window
-- ties the two together. Keys from the range "WUnt".
CREATE TABLE Warenuntergruppen (
    Mandant INTEGER NOT NULL,
    WarenuntergruppeID INTEGER NOT NULL,
    WarenklasseID INTEGER NOT NULL,
    WarenhauptgruppeID INTEGER NOT NULL,
    Warenuntergruppe VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, WarenuntergruppeID),
    FOREIGN KEY (Mandant, WarenklasseID) REFERENCES Warenklassen (Mandant, WarenklasseID),
    -- a main group that still has sub-groups cannot be deleted
    FOREIGN KEY (Mandant, WarenhauptgruppeID) REFERENCES Warenhauptgruppen (Mandant, WarenhauptgruppeID)
);
CREATE INDEX ix_Warenuntergruppen_Mandant_WarenklasseID ON Warenuntergruppen (Mandant, WarenklasseID);
-- the sub-group lookup lists the groups of one main group
CREATE INDEX ix_Warenuntergruppen_Mandant_WarenhauptgruppeID ON Warenuntergruppen (Mandant, WarenhauptgruppeID);
