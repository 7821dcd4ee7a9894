-- Reasons for a change and reasons for a block, per client company. Every maintained table
-- carries an AenderungsgrundID in its audit columns; it is not tied to this table by a
-- foreign key, because 0 stands for "no reason" and a reason may be deleted after use (the
-- windows then show "No Data").

-- Change reasons offered by the change-reason dialog. Keys from the range "aende".
-- A change of a reason asks for no reason, so the table has no reason column of its own
-- beside its key.
CREATE TABLE Aenderungsgruende (
    Mandant INTEGER NOT NULL,
    AenderungsgrundID INTEGER NOT NULL,
    Aenderungsgrund VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    PRIMARY KEY (Mandant, AenderungsgrundID)
);

-- Reasons for blocking stock units and master data. Keys from the range "Sperr".
CREATE TABLE Sperrgruende (
    Mandant INTEGER NOT NULL,
    SperrgrundID INTEGER NOT NULL,
    Sperrgrund VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, SperrgrundID)
);
