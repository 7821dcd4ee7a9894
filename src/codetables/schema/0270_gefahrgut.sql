-- Dangerous-goods lookup tables: hazardous-substance marks, dangerous-goods marks, packagings
-- and special provisions. The symbol picture of a mark is not stored: Bild keeps the full path
-- of the picture file, and the windows load the picture from that file whenever a row is
-- shown.

-- Hazardous-substance marks. Keys from the range "GefaS".
CREATE TABLE Gefahrstoffkennzeichen (
    Mandant INTEGER NOT NULL,
    GefahrstoffID INTEGER NOT NULL,
    Gefahrstoff VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    Bild VARCHAR(500),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, GefahrstoffID)
);

-- Dangerous-goods marks for transport. Keys from the range "GefaG".
CREATE TABLE Gefahrgutkennzeichen (
    Mandant INTEGER NOT NULL,
    GefahrgutID INTEGER NOT NULL,
    Gefahrgut VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    Bild VARCHAR(500),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, GefahrgutID)
);

-- Dangerous-goods packagings. Keys from the range "GGVSV".
CREATE TABLE GGVSVerpackungen (
    Mandant INTEGER NOT NULL,
    GGVSVerpackungID INTEGER NOT NULL,
    GGVSVerpackung VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, GGVSVerpackungID)
);

-- Special provisions. VorschriftNr is the provision number, kept as typed (the window only
-- accepts numbers). Keys from the range "GGVSS".
CREATE TABLE Sondervorschriften (
    Mandant INTEGER NOT NULL,
    SondervorschriftID INTEGER NOT NULL,
    VorschriftNr VARCHAR(50),
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, SondervorschriftID)
);
