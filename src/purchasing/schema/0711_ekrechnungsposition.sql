-- Supplier invoice positions. Each comes from one purchase order position of the same
-- supplier; booking adds the invoiced quantity here and copies the running total back into
-- the purchase order position.
CREATE TABLE EKRechnungsposition (
    Mandant INTEGER NOT NULL,
    RechnungsNr BIGINT NOT NULL,
    RechnungsJahr INTEGER NOT NULL,
    Rechnungsposition INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    LieferantID VARCHAR(20) NOT NULL,
    BestellNr BIGINT NOT NULL,
    Bestelljahr INTEGER NOT NULL,
    Bestellposition INTEGER NOT NULL,
    -- 10 created, 80 booked below the ordered quantity, 90 ordered quantity reached,
    -- then 110, 125, 150 with the head
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
    ArtikelNr VARCHAR(50) NOT NULL,
    -- copied from the purchase order position when the invoice position is created
    Bestellmenge NUMERIC(18,4),
    BestellPreis NUMERIC(18,4),
    PreisProeinheit NUMERIC(18,4),
    ust NUMERIC(18,4),
    -- invoiced so far for the purchase order position, this invoice included
    RechnungsMenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    -- quantities booked on this invoice position
    Liefermenge NUMERIC(18,4) DEFAULT 0,
    RechnungsPreis NUMERIC(18,4) NOT NULL DEFAULT 0,
    Rabatt NUMERIC(18,6) NOT NULL DEFAULT 0,
    Bemerkungen VARCHAR(500),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition),
    FOREIGN KEY (Mandant, RechnungsNr, RechnungsJahr) REFERENCES EKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr),
    FOREIGN KEY (Mandant, BestellNr, Bestelljahr, Bestellposition) REFERENCES Bestellposition (Mandant, BestellNr, Bestelljahr, Bestellposition)
);

CREATE INDEX ix_EKRechnungsposition_Bestellposition ON EKRechnungsposition (Mandant, BestellNr, Bestelljahr, Bestellposition);
CREATE INDEX ix_EKRechnungsposition_Mandant_ArtikelNr ON EKRechnungsposition (Mandant, ArtikelNr);
