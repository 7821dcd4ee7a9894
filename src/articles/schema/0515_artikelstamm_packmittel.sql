-- How an article is packed: the packaging kind of a packing unit (carton), the packing means
-- that carries the cartons (pallet), and the stacking figures with the gross weights of a
-- carton and of a full pallet.
CREATE TABLE ArtikelstammPackmittel (
    Mandant INTEGER NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    -- packaging kind (a row of the packaging kinds)
    VerpackungsID INTEGER,
    PackmittelID INTEGER,
    MengeProVerpackung NUMERIC(18,4),
    GesamtgewichtVerpackung NUMERIC(18,4),
    AnzahlLagen NUMERIC(18,4),
    MengeProLage NUMERIC(18,4),
    MengeProPackmittel NUMERIC(18,4),
    GesamtgewichtPackmittel NUMERIC(18,4),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr) ON DELETE CASCADE,
    -- a code-table row that still classifies these rows cannot be deleted
    FOREIGN KEY (Mandant, VerpackungsID) REFERENCES Verpackungsarten (Mandant, VerpackungsartID),
    FOREIGN KEY (Mandant, PackmittelID) REFERENCES Packmittel (Mandant, PackmittelID)
);
CREATE INDEX ix_ArtikelstammPackmittel_Mandant_PackmittelID ON ArtikelstammPackmittel (Mandant, PackmittelID);
CREATE INDEX ix_ArtikelstammPackmittel_Mandant_VerpackungsID ON ArtikelstammPackmittel (Mandant, VerpackungsID);
