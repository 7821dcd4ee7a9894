-- Lookup tables that describe articles: article groups, disposition keys, bill-of-materials
-- types and presentation forms.

-- Article groups. Keys from the range "artGr".
CREATE TABLE Artikelgruppen (
    Mandant INTEGER NOT NULL,
    ArtikelgruppeID INTEGER NOT NULL,
    Artikelgruppe VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ArtikelgruppeID)
);

-- Disposition keys: the reordering keys of the disposition lists. Keys from the range "Dispo".
CREATE TABLE Dispositionsschluessel (
    Mandant INTEGER NOT NULL,
    DispositionsschluesselID INTEGER NOT NULL,
    Dispositionsschluessel VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, DispositionsschluesselID)
);

-- Bill-of-materials types. Keys from the range "StkAr"; the description is mandatory in the
-- window.
CREATE TABLE Stuecklistenarten (
    Mandant INTEGER NOT NULL,
    StuecklistenArtID INTEGER NOT NULL,
    StuecklistenArt VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, StuecklistenArtID)
);

-- Presentation forms, each with its quantity unit. Keys from the range "Darre".
CREATE TABLE Darreichungsformen (
    Mandant INTEGER NOT NULL,
    DarreichungsformID INTEGER NOT NULL,
    Darreichungsform VARCHAR(50) NOT NULL,
    MengeneinheitID INTEGER NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, DarreichungsformID),
    -- a quantity unit still named by a presentation form cannot be deleted
    FOREIGN KEY (Mandant, MengeneinheitID) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID)
);
CREATE INDEX ix_Darreichungsformen_Mandant_MengeneinheitID ON Darreichungsformen (Mandant, MengeneinheitID);
