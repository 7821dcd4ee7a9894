-- Contracts: an agreed quantity of one article at an agreed price per price unit, valid
-- from one date to another, with a customer (VerkaufJN) or with a supplier (EinkaufJN).
-- Keys come from the client's number range "Kont". Deliveries posted against a sales
-- contract add to AbgerufeneMenge.
CREATE TABLE Kontrakte (
    Mandant INTEGER NOT NULL,
    KontraktID BIGINT NOT NULL,
    Kontrakt VARCHAR(100),
    VerkaufJN SMALLINT NOT NULL DEFAULT 0,
    EinkaufJN SMALLINT NOT NULL DEFAULT 0,
    KundenID INTEGER,
    LieferantID VARCHAR(20),
    ArtikelNr VARCHAR(50),
    DatumVon TIMESTAMP,
    DatumBis TIMESTAMP,
    KontraktMenge NUMERIC(18,4),
    AbgerufeneMenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    Preis NUMERIC(18,4),
    PreisProEinheitID INTEGER,
    -- number of units the price refers to
    PreisProeinheit NUMERIC(18,4),
    MengeneinheitID INTEGER,
    Bemerkung VARCHAR(500),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, KontraktID),
    -- a contract is a sales or a purchase contract, never both
    CHECK (VerkaufJN + EinkaufJN <= 1),
    -- the partner and the article of a contract cannot be deleted while it exists
    FOREIGN KEY (Mandant, KundenID) REFERENCES Kunden (Mandant, KundenID),
    FOREIGN KEY (Mandant, LieferantID) REFERENCES Lieferanten (Mandant, LieferantID),
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr)
);

-- The order window looks up a customer's contracts for an article and a delivery date;
-- the contract overview lists a partner's contracts.
CREATE INDEX ix_Kontrakte_Mandant_KundenID_ArtikelNr ON Kontrakte (Mandant, KundenID, ArtikelNr, DatumVon);
CREATE INDEX ix_Kontrakte_Mandant_LieferantID_ArtikelNr ON Kontrakte (Mandant, LieferantID, ArtikelNr, DatumVon);
