-- Stocktaking head, one row per stocktaking. Verarbeitungsstatus: 10 started, 20 count
-- list printed, 30 correction list printed, 40 valuation list printed, 50 closed.
-- Numbers come from the range "Inve".
CREATE TABLE InventurKopf (
    Mandant INTEGER NOT NULL,
    InventurID INTEGER NOT NULL,
    -- the site whose stock is counted; the control window lists stocktakings per site
    StandortID INTEGER,
    Bemerkung VARCHAR(255),
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, InventurID),
    CHECK (Verarbeitungsstatus IN (10, 20, 30, 40, 50))
);
CREATE INDEX ix_InventurKopf_Mandant_StandortID ON InventurKopf (Mandant, StandortID);
