-- Sales price lists: a head with name, validity, currency, natural-rebate and lock flags,
-- numbered from the range "PrLis".
CREATE TABLE Preislistenkopf (
    Mandant INTEGER NOT NULL,
    PreislisteID INTEGER NOT NULL,
    Preisliste VARCHAR(50) NOT NULL,
    Beschreibung VARCHAR(255),
    GueltigAb TIMESTAMP,
    GueltigBis TIMESTAMP,
    WaehrungsID INTEGER,
    NaturalJN SMALLINT NOT NULL DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, PreislisteID),
    FOREIGN KEY (Mandant, WaehrungsID) REFERENCES Waehrungen (Mandant, WaehrungsID)
);
CREATE INDEX ix_Preislistenkopf_Mandant_NaturalJN ON Preislistenkopf (Mandant, NaturalJN);
CREATE INDEX ix_Preislistenkopf_Mandant_GueltigAb ON Preislistenkopf (Mandant, GueltigAb, GueltigBis);

-- Price-list positions: per price list, article and quantity range a price and a discount in
-- percent. The five key values identify a position; ranges are not checked for order or
-- overlap. Positions go with their price list when it is deleted.
CREATE TABLE Preislistenposition (
    Mandant INTEGER NOT NULL,
    PreislisteID INTEGER NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    AbMenge NUMERIC(18,4) NOT NULL,
    BisMenge NUMERIC(18,4) NOT NULL,
    Preis NUMERIC(18,4) NOT NULL DEFAULT 0,
    Rabatt NUMERIC(18,4) NOT NULL DEFAULT 0,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, PreislisteID, ArtikelNr, AbMenge, BisMenge),
    FOREIGN KEY (Mandant, PreislisteID) REFERENCES Preislistenkopf (Mandant, PreislisteID) ON DELETE CASCADE,
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr)
);
CREATE INDEX ix_Preislistenposition_Mandant_ArtikelNr ON Preislistenposition (Mandant, ArtikelNr);
