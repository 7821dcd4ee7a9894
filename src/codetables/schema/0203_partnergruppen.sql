-- Classifications of business partners: industries, associations, customer and supplier
-- groups.

-- Industries. Keys from the range "Branc".
CREATE TABLE Branchen (
    Mandant INTEGER NOT NULL,
    BrancheID INTEGER NOT NULL,
    Branche VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, BrancheID)
);

-- Associations. Keys from the range "Verba".
CREATE TABLE Verbaende (
    Mandant INTEGER NOT NULL,
    VerbandID INTEGER NOT NULL,
    Verband VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, VerbandID)
);

-- Customer groups. Keys from the range "KdGrp".
CREATE TABLE Kundengruppen (
    Mandant INTEGER NOT NULL,
    KundengruppeID INTEGER NOT NULL,
    Kundengruppe VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, KundengruppeID)
);

-- Supplier groups. Keys from the range "LFGru"; the description is a single line here.
CREATE TABLE Lieferantengruppen (
    Mandant INTEGER NOT NULL,
    LieferantengruppeID INTEGER NOT NULL,
    Lieferantengruppe VARCHAR(50) NOT NULL,
    Beschreibung VARCHAR(50),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, LieferantengruppeID)
);
