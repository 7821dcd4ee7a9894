-- Purchase accounts, revenue accounts, cost types and cost centres of a client company.

-- Keys from the range "Einka". The three account numbers (domestic, EU, foreign) are numbers
-- kept as texts.
CREATE TABLE Einkaufskonto (
    Mandant INTEGER NOT NULL,
    EinkaufskontoID INTEGER NOT NULL,
    Einkaufskonto VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    KontoInland VARCHAR(10),
    KontoEG VARCHAR(10),
    KontoAusland VARCHAR(10),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, EinkaufskontoID)
);

-- Keys from the range "Erloe". The three account numbers (domestic, EU, foreign) are numbers
-- kept as texts.
CREATE TABLE Erloeskonten (
    Mandant INTEGER NOT NULL,
    ErloeskontoID INTEGER NOT NULL,
    Erloeskonto VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    KontoInland VARCHAR(10),
    KontoEG VARCHAR(10),
    KontoAusland VARCHAR(10),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ErloeskontoID)
);

-- Cost types with their purchase account number. Keys from the range "koArt".
CREATE TABLE Kostenarten (
    Mandant INTEGER NOT NULL,
    KostenartID INTEGER NOT NULL,
    Kostenart VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    KontoNrEinkauf VARCHAR(50),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, KostenartID)
);

-- Cost centres. Keys from the range "koSte".
CREATE TABLE Kostenstellen (
    Mandant INTEGER NOT NULL,
    KostenstelleID INTEGER NOT NULL,
    Kostenstelle VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, KostenstelleID)
);
