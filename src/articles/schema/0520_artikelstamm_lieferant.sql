-- Supplier articles: per client company, supplier and article the supplier's own article
-- number and names, order quantities, packing type, container and price.
CREATE TABLE ArtikelstammLieferant (
    Mandant INTEGER NOT NULL,
    LieferantID VARCHAR(20) NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    ArtikelNrLieferant VARCHAR(100) NOT NULL,
    ArtikelbezkurzLieferant VARCHAR(100),
    ArtikelBezLangLieferant VARCHAR(255),
    Minbestellmenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    Maxbestellmenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    GebindeID INTEGER,
    VerpackungsartID INTEGER,
    Preis NUMERIC(18,4) NOT NULL DEFAULT 0,
    PreiseinheitID INTEGER,
    WaehrungsID INTEGER,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, LieferantID, ArtikelNr),
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, GebindeID) REFERENCES Gebinde (Mandant, GebindeID),
    -- a supplier with supplier articles cannot be deleted
    FOREIGN KEY (Mandant, LieferantID) REFERENCES Lieferanten (Mandant, LieferantID),
    FOREIGN KEY (Mandant, VerpackungsartID) REFERENCES Verpackungsarten (Mandant, VerpackungsartID),
    FOREIGN KEY (Mandant, PreiseinheitID) REFERENCES Preiseinheiten (Mandant, PreiseinheitID),
    FOREIGN KEY (Mandant, WaehrungsID) REFERENCES Waehrungen (Mandant, WaehrungsID)
);
CREATE INDEX ix_ArtikelstammLieferant_Mandant_ArtikelNr ON ArtikelstammLieferant (Mandant, ArtikelNr);
CREATE INDEX ix_ArtikelstammLieferant_Mandant_LieferantID_ArtikelNrLieferant ON ArtikelstammLieferant (Mandant, LieferantID, ArtikelNrLieferant);
CREATE INDEX ix_ArtikelstammLieferant_Mandant_GebindeID ON ArtikelstammLieferant (Mandant, GebindeID);

-- Quantity price scale of a supplier article: one row per quantity range. The five key
-- values identify a row; ranges are not checked for order or overlap. The rows go with their
-- supplier article when it is deleted.
CREATE TABLE ArtikelstammLieferantStaffel (
    Mandant INTEGER NOT NULL,
    LieferantID VARCHAR(20) NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    AbMenge NUMERIC(18,4) NOT NULL,
    BisMenge NUMERIC(18,4) NOT NULL,
    Preis NUMERIC(18,4) NOT NULL DEFAULT 0,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    PRIMARY KEY (Mandant, LieferantID, ArtikelNr, AbMenge, BisMenge),
    FOREIGN KEY (Mandant, LieferantID, ArtikelNr) REFERENCES ArtikelstammLieferant (Mandant, LieferantID, ArtikelNr) ON DELETE CASCADE
);
