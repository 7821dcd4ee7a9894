-- Payment terms, payment methods and dunning levels of a client company.

-- Payment terms: the number of cash-discount days and three discount rates (percent).
-- Keys from the range "Zahlb".
CREATE TABLE Zahlungsbedingungen (
    Mandant INTEGER NOT NULL,
    ZahlungsbedingungID INTEGER NOT NULL,
    Zahlungsbedingung VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    Skontotage INTEGER,
    Skonto1 NUMERIC(18,4),
    Skonto2 NUMERIC(18,4),
    Skonto3 NUMERIC(18,4),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ZahlungsbedingungID)
);

-- Payment methods. Keys from the range "Zahlu".
CREATE TABLE Zahlungsarten (
    Mandant INTEGER NOT NULL,
    ZahlungsartID INTEGER NOT NULL,
    Zahlungsart VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ZahlungsartID)
);

-- Dunning levels: Beschreibung is the text printed on the dunning letter (at most 500
-- characters), Mahntage the days after which the level applies, Nachfrist the grace
-- period in days, Mahngebuehr the fee. A locked level is not offered for new dunning
-- notices. Keys from the range "Mahn".
CREATE TABLE Mahnstufen (
    Mandant INTEGER NOT NULL,
    MahnstufeID INTEGER NOT NULL,
    Mahnstufe VARCHAR(50) NOT NULL,
    Beschreibung VARCHAR(500),
    Mahntage INTEGER DEFAULT 0,
    Nachfrist INTEGER DEFAULT 0,
    Mahngebuehr NUMERIC(18,2) DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, MahnstufeID)
);
