-- Packing means and packaging types of a client company. The article, supplier-article,
-- warehouse, bin-creation and stock-posting windows read their dimensions, volume, empty
-- weight and maximum stacking weight.

-- Dimensions in centimetres, the volume in cubic centimetres (computed from the dimensions
-- by the window and stored as shown), weights in kilograms. An empty number box is stored
-- as 0.
-- Keys from the range "Packm".
CREATE TABLE Packmittel (
    Mandant INTEGER NOT NULL,
    PackmittelID INTEGER NOT NULL,
    Packmittel VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    Laenge NUMERIC(18,4) DEFAULT 0,
    Breite NUMERIC(18,4) DEFAULT 0,
    Hoehe NUMERIC(18,4) DEFAULT 0,
    Volumen NUMERIC(18,4) DEFAULT 0,
    GewichtLeer NUMERIC(18,4) DEFAULT 0,
    GewichtVoll NUMERIC(18,4) DEFAULT 0,
    MaxStapelgewicht NUMERIC(18,4) DEFAULT 0,
    MischpaletteJN SMALLINT NOT NULL DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, PackmittelID)
);

-- Dimensions in centimetres, the volume in cubic centimetres (computed from the dimensions
-- by the window and stored as shown), weights in kilograms. An empty number box is stored
-- as 0.
-- Keys from the range "VPArt".
CREATE TABLE Verpackungsarten (
    Mandant INTEGER NOT NULL,
    VerpackungsartID INTEGER NOT NULL,
    Verpackungsart VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    Laenge NUMERIC(18,4) DEFAULT 0,
    Breite NUMERIC(18,4) DEFAULT 0,
    Hoehe NUMERIC(18,4) DEFAULT 0,
    Volumen NUMERIC(18,4) DEFAULT 0,
    GewichtLeer NUMERIC(18,4) DEFAULT 0,
    MaxStapelgewicht NUMERIC(18,4) DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, VerpackungsartID)
);
