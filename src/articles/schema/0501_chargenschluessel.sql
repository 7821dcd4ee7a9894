-- Batch keys: the rule from which the batch numbers of stock receipts are composed. WertVon is
-- the last counter used (the next batch number carries WertVon + 1); it is set when the key is
-- created and advanced whenever a batch number is taken. WertBis is kept for information.
-- JahrJN and MonatJN put the four-digit year and the two-digit month, each followed by
-- Trennzeichen, in front of the counter.
CREATE TABLE Chargenschluessel (
    Mandant INTEGER NOT NULL,
    ChargeID INTEGER NOT NULL,
    Charge VARCHAR(50) NOT NULL,
    Beschreibung VARCHAR(1000),
    WertVon BIGINT NOT NULL DEFAULT 0,
    WertBis BIGINT,
    Trennzeichen VARCHAR(10),
    JahrJN SMALLINT NOT NULL DEFAULT 0,
    MonatJN SMALLINT NOT NULL DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ChargeID)
);
CREATE INDEX ix_Chargenschluessel_Mandant_Charge ON Chargenschluessel (Mandant, Charge);
