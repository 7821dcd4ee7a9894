-- Dunning notices: which dunning level (Mahnstufen) was applied to which sales invoice.
-- One row per invoice and level; a second notice of the same level for the same invoice is
-- refused by the key. The notice's DatumAnlage is the dunning date the control list
-- filters on.
CREATE TABLE Mahnungen (
    Mandant INTEGER NOT NULL,
    Standort INTEGER NOT NULL,
    MahnstufeID INTEGER NOT NULL,
    RechnungsNr BIGINT NOT NULL,
    RechnungsJahr INTEGER NOT NULL,
    ErledigtJN SMALLINT NOT NULL DEFAULT 0,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    PRIMARY KEY (Mandant, Standort, MahnstufeID, RechnungsNr, RechnungsJahr),
    FOREIGN KEY (Mandant, RechnungsNr, RechnungsJahr) REFERENCES VKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr),
    -- a dunning level that notices name cannot be deleted
    FOREIGN KEY (Mandant, MahnstufeID) REFERENCES Mahnstufen (Mandant, MahnstufeID)
);

CREATE INDEX ix_Mahnungen_Mandant_Standort_DatumAnlage ON Mahnungen (Mandant, Standort, DatumAnlage);
CREATE INDEX ix_Mahnungen_Rechnung ON Mahnungen (Mandant, RechnungsNr, RechnungsJahr);
