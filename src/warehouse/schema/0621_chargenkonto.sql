-- Batch account: the stock totals of one batch of an article, kept by every posting.
-- The expiry date is the one given when the batch was first posted.
CREATE TABLE Chargenkonto (
    Mandant INTEGER NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    Charge VARCHAR(50) NOT NULL,
    Verfalldatum TIMESTAMP,
    -- the supplier's batch number, written with the batch's first receipt
    ChargeLieferant VARCHAR(50),
    -- Lagerbestand includes the blocked and quarantined stock
    Lagerbestand NUMERIC(18,4) DEFAULT 0,
    Reserviermenge NUMERIC(18,4) DEFAULT 0,
    Vormerkungen NUMERIC(18,4) DEFAULT 0,
    Sperrmenge NUMERIC(18,4) DEFAULT 0,
    Quarantaenemenge NUMERIC(18,4) DEFAULT 0,
    PRIMARY KEY (Mandant, ArtikelNr, Charge),
    -- a batch account belongs to an article with stock data
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES ArtikelstammLager (Mandant, ArtikelNr)
);
CREATE INDEX ix_Chargenkonto_Mandant_Charge ON Chargenkonto (Mandant, Charge);
