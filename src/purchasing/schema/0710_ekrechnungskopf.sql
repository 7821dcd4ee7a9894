-- Supplier invoice and supplier credit note heads (GutschriftJN tells them apart), numbered
-- from the client's number range "EKRG" within the invoice year. Site and supplier are
-- fixed when the head is created.
CREATE TABLE EKRechnungskopf (
    Mandant INTEGER NOT NULL,
    RechnungsNr BIGINT NOT NULL,
    RechnungsJahr INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    LieferantID VARCHAR(20) NOT NULL,
    -- the supplier's own invoice number
    RechnungsNrLieferant VARCHAR(50),
    -- 10 entered, 30 printed, 110 closed, 125 part-paid, 150 paid
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
    GutschriftJN SMALLINT NOT NULL DEFAULT 0,
    ZahlungsbedingungID INTEGER,
    -- invoice date: the day the head was last saved
    DatumBuchung TIMESTAMP,
    DatumFaelligkeit TIMESTAMP,
    Bemerkungen TEXT,
    -- payments: the amount posted so far, the date and user of the last posting
    Buchungsbetrag NUMERIC(18,4) NOT NULL DEFAULT 0,
    DatumZahlung TIMESTAMP,
    BuchungsAnwender VARCHAR(50),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, RechnungsNr, RechnungsJahr),
    FOREIGN KEY (Mandant, StandortID) REFERENCES Standorte (Mandant, StandortID),
    FOREIGN KEY (Mandant, LieferantID) REFERENCES Lieferanten (Mandant, LieferantID)
);

-- The overview lists invoices or credit notes of a site by due date.
CREATE INDEX ix_EKRechnungskopf_Mandant_StandortID_Faelligkeit ON EKRechnungskopf (Mandant, StandortID, GutschriftJN, DatumFaelligkeit);
-- the supplier turnover lists the years of a site and sums its invoices per month
CREATE INDEX ix_EKRechnungskopf_Mandant_StandortID_RechnungsJahr ON EKRechnungskopf (Mandant, StandortID, RechnungsJahr);
CREATE INDEX ix_EKRechnungskopf_Mandant_LieferantID ON EKRechnungskopf (Mandant, LieferantID, RechnungsJahr);
CREATE INDEX ix_EKRechnungskopf_Mandant_Verarbeitungsstatus ON EKRechnungskopf (Mandant, Verarbeitungsstatus);
