-- Order types of a client company. Their flags drive the sales chain: AbFreigabeJN releases a
-- new order at once; the release flags of packing slip and delivery note (PsFreigabeJN,
-- LsFreigabeJN) let order processing run those steps at once; the print flags (AbDruckenJN,
-- PsDruckenJN, LsDruckenJN, RgDruckenJN) say which documents are printed, RgDruckenJN also that
-- the invoice is made; ReservierenJN allows manual reservation in the order window and
-- StatistikJN counts the orders in the turnover statistics.

-- System rows (SystemJN) can be neither locked nor deleted; the maintenance window never
-- writes SystemJN, so new rows are ordinary rows. Keys from the range "auArt".
CREATE TABLE Auftragsarten (
    Mandant INTEGER NOT NULL,
    AuftragsartID INTEGER NOT NULL,
    Auftragsart VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    AbFreigabeJN SMALLINT NOT NULL DEFAULT 0,
    AbDruckenJN SMALLINT NOT NULL DEFAULT 0,
    PsFreigabeJN SMALLINT NOT NULL DEFAULT 0,
    PsDruckenJN SMALLINT NOT NULL DEFAULT 0,
    LsFreigabeJN SMALLINT NOT NULL DEFAULT 0,
    LsDruckenJN SMALLINT NOT NULL DEFAULT 0,
    RgDruckenJN SMALLINT NOT NULL DEFAULT 0,
    StatistikJN SMALLINT NOT NULL DEFAULT 0,
    ReservierenJN SMALLINT NOT NULL DEFAULT 0,
    SystemJN SMALLINT NOT NULL DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, AuftragsartID)
);
