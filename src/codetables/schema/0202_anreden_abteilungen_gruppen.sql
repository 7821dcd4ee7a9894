-- Salutations, departments and the user and staff groups of a client company.

-- Salutations ("Herr", "Frau", ...). Keys from the range "anred"; no description.
CREATE TABLE Anreden (
    Mandant INTEGER NOT NULL,
    AnredeID INTEGER NOT NULL,
    Anrede VARCHAR(50) NOT NULL,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, AnredeID)
);

-- Departments of the client company. Keys from the range "abtei"; the description is
-- mandatory in the window.
CREATE TABLE Abteilungen (
    Mandant INTEGER NOT NULL,
    AbteilungID INTEGER NOT NULL,
    Abteilung VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, AbteilungID)
);

-- User groups. Keys from the range "AnGrp"; the description is mandatory in the window.
CREATE TABLE Anwendergruppen (
    Mandant INTEGER NOT NULL,
    AnwendergruppeID INTEGER NOT NULL,
    Anwendergruppe VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, AnwendergruppeID)
);

-- Staff groups. Keys from the range "PGrup".
CREATE TABLE Personalgruppen (
    Mandant INTEGER NOT NULL,
    PersonalgruppeID INTEGER NOT NULL,
    Personalgruppe VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, PersonalgruppeID)
);
