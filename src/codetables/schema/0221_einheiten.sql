-- Quantity units, price units and nominal units of a client company.

-- Quantity units. UmrechnungsfaktorKG is the weight in kilograms of one unit: the article,
-- warehouse, sales and purchasing windows multiply quantities by it to get weights (six
-- decimals, so that gram and milligram factors are exact). Keys from the range "Menge".
CREATE TABLE Mengeneinheiten (
    Mandant INTEGER NOT NULL,
    MengeneinheitID INTEGER NOT NULL,
    Mengeneinheit VARCHAR(50) NOT NULL,
    UmrechnungsfaktorKG NUMERIC(18,6),
    Beschreibung TEXT,
    DichteJN SMALLINT NOT NULL DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, MengeneinheitID)
);

-- Price units: the quantity a price refers to (1, 100, ...), kept as the typed text; order
-- and offer positions store this number and divide price times quantity by it. Keys from the
-- range "Preis"; no description.
CREATE TABLE Preiseinheiten (
    Mandant INTEGER NOT NULL,
    PreiseinheitID INTEGER NOT NULL,
    Preiseinheit VARCHAR(50) NOT NULL,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, PreiseinheitID)
);

-- Nominal units of articles. Keys from the range "Nenne".
CREATE TABLE Nenneinheiten (
    Mandant INTEGER NOT NULL,
    NenneinheitID INTEGER NOT NULL,
    Nenneinheit VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, NenneinheitID)
);
