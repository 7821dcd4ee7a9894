-- Currencies and VAT rates of a client company.

-- Currencies with a standard conversion and an exchange rate (six decimals: rates of weak
-- currencies need them). Keys from the range "Waehr".
CREATE TABLE Waehrungen (
    Mandant INTEGER NOT NULL,
    WaehrungsID INTEGER NOT NULL,
    Waehrung VARCHAR(50) NOT NULL,
    StandardWaehrung NUMERIC(18,6),
    Umrechnungskurs NUMERIC(18,6),
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, WaehrungsID)
);

-- VAT rates. ust is the rate as a fraction (0.19 for 19 %), the form in which document
-- positions carry it. The window passes the typed text; the data layer converts it to a
-- number and refuses a text that is not one. Keys from the range "UST".
CREATE TABLE UST (
    Mandant INTEGER NOT NULL,
    USTID INTEGER NOT NULL,
    ust NUMERIC(18,4),
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, USTID)
);
