-- Purchase order positions. The server refuses a second position with the same number in
-- one order; the order window relies on that refusal to move a new position to the next
-- free number.
CREATE TABLE Bestellposition (
    Mandant INTEGER NOT NULL,
    BestellNr BIGINT NOT NULL,
    Bestelljahr INTEGER NOT NULL,
    Bestellposition INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    LieferantID VARCHAR(20) NOT NULL,
    -- 10 entered, 30 printed, 50 part received, 60 fully received, 70 taken into a supplier
    -- invoice, 90 invoiced, 110 closed, 125 part-paid, 150 paid, 200 cancelled, 300 closed
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
    ArtikelNr VARCHAR(50) NOT NULL,
    ArtikelNrLieferant VARCHAR(50),
    Menge NUMERIC(18,4) NOT NULL DEFAULT 0,
    -- received so far (goods receipt adds to it)
    Liefermenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    -- invoiced so far over all supplier invoices; 0 until the first invoice books it
    RechnungsMenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    Preis NUMERIC(18,4),
    PreiseinheitID INTEGER,
    -- number of units the price refers to
    PreisProeinheit NUMERIC(18,4),
    MengeneinheitID INTEGER,
    Gewicht NUMERIC(18,4),
    -- VAT rate as a fraction (0.19)
    ust NUMERIC(18,4),
    -- percent; six places so that a discount below 0.0001 stays below it
    Rabatt NUMERIC(18,6) NOT NULL DEFAULT 0,
    ZolltarifNr VARCHAR(30),
    -- purchase contract (Kontrakte); the contract table is created with the sales tables,
    -- so this column carries no foreign key
    KontraktID BIGINT,
    ChargeEigene VARCHAR(50),
    ChargeLieferant VARCHAR(50),
    Lieferdatum TIMESTAMP,
    LagerID INTEGER,
    Bemerkungen VARCHAR(500),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, BestellNr, Bestelljahr, Bestellposition),
    FOREIGN KEY (Mandant, BestellNr, Bestelljahr) REFERENCES Bestellkopf (Mandant, BestellNr, Bestelljahr),
    -- an article or warehouse named by a purchase order position cannot be deleted
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, LagerID) REFERENCES Lager (Mandant, LagerID)
);

-- Goods receipt and invoice entry list the open positions of one supplier by status.
CREATE INDEX ix_Bestellposition_Mandant_LieferantID_Status ON Bestellposition (Mandant, LieferantID, Verarbeitungsstatus);
-- the purchase positions of an article, and the batch tracing by article and own batch
CREATE INDEX ix_Bestellposition_Mandant_ArtikelNr_ChargeEigene ON Bestellposition (Mandant, ArtikelNr, ChargeEigene);
-- batch tracing through purchase
CREATE INDEX ix_Bestellposition_Mandant_ChargeEigene ON Bestellposition (Mandant, ChargeEigene);
CREATE INDEX ix_Bestellposition_Mandant_ChargeLieferant ON Bestellposition (Mandant, ChargeLieferant);
CREATE INDEX ix_Bestellposition_Mandant_KontraktID ON Bestellposition (Mandant, KontraktID);
