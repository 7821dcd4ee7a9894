-- Sales order positions. The server refuses a second position with the same number in one
-- order; the order window and the cash desk rely on that refusal to move a new position to
-- the next free number.
CREATE TABLE Auftragsposition (
    Mandant INTEGER NOT NULL,
    AuftragsNr BIGINT NOT NULL,
    AuftragsJahr INTEGER NOT NULL,
    Auftragsposition INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
    ArtikelNr VARCHAR(50) NOT NULL,
    Menge NUMERIC(18,4) NOT NULL DEFAULT 0,
    MengeneinheitID INTEGER,
    Preis NUMERIC(18,4),
    PreisProEinheitID INTEGER,
    -- number of units the price refers to
    PreisProeinheit NUMERIC(18,4),
    -- percent; six places so that a discount below 0.0001 stays below it
    Rabatt NUMERIC(18,6) NOT NULL DEFAULT 0,
    -- VAT rate as a fraction (0.19)
    ust NUMERIC(18,4),
    -- net value: price x quantity / price unit, less the discount; kept unrounded
    Positionswert NUMERIC(18,4),
    VersandLagerID INTEGER,
    GebindeID INTEGER,
    ZolltarifNr VARCHAR(30),
    Liefertermin TIMESTAMP,
    KontraktID BIGINT,
    Bemerkung VARCHAR(500),
    -- natural rebate: a second article given with the position
    NaturalArtikelNr VARCHAR(50),
    Naturalmenge NUMERIC(18,4),
    NaturalPreis NUMERIC(18,4),
    ReserviertJN SMALLINT NOT NULL DEFAULT 0,
    NRReserviertJN SMALLINT NOT NULL DEFAULT 0,
    -- delivered and invoiced so far; 0 until the first delivery note is posted, so that
    -- the open quantity (ordered less delivered) can be reserved
    Liefermenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    NRLiefermenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    RechnungsMenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition),
    FOREIGN KEY (Mandant, AuftragsNr, AuftragsJahr) REFERENCES Auftragskopf (Mandant, AuftragsNr, AuftragsJahr),
    FOREIGN KEY (Mandant, KontraktID) REFERENCES Kontrakte (Mandant, KontraktID),
    -- an article, warehouse or container named by an order position cannot be deleted
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, VersandLagerID) REFERENCES Lager (Mandant, LagerID),
    FOREIGN KEY (Mandant, GebindeID) REFERENCES Gebinde (Mandant, GebindeID)
);

CREATE INDEX ix_Auftragsposition_Mandant_ArtikelNr ON Auftragsposition (Mandant, ArtikelNr);
CREATE INDEX ix_Auftragsposition_Mandant_KontraktID ON Auftragsposition (Mandant, KontraktID);
CREATE INDEX ix_Auftragsposition_Mandant_Verarbeitungsstatus ON Auftragsposition (Mandant, Verarbeitungsstatus);
