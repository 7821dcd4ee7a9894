-- Dangerous-goods data of an article: its classification, special provision, hazardous-
-- substance mark and dangerous-goods label, and the dangerous-goods line composed from the
-- classification for the transport papers (Satzbau).
CREATE TABLE ArtikelstammSicherheit (
    Mandant INTEGER NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    GGVSID INTEGER,
    SondervorschrifID INTEGER,
    GefahrstoffkennzeichenID INTEGER,
    GefahrzettelID INTEGER,
    Satzbau VARCHAR(1000) NOT NULL DEFAULT '',
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr) ON DELETE CASCADE,
    FOREIGN KEY (Mandant, GGVSID) REFERENCES GGVS (Mandant, GGVSID),
    -- a code-table row that still classifies these rows cannot be deleted
    FOREIGN KEY (Mandant, SondervorschrifID) REFERENCES Sondervorschriften (Mandant, SondervorschriftID),
    FOREIGN KEY (Mandant, GefahrstoffkennzeichenID) REFERENCES Gefahrstoffkennzeichen (Mandant, GefahrstoffID),
    FOREIGN KEY (Mandant, GefahrzettelID) REFERENCES Gefahrgutkennzeichen (Mandant, GefahrgutID)
);
CREATE INDEX ix_ArtikelstammSicherheit_Mandant_GGVSID ON ArtikelstammSicherheit (Mandant, GGVSID);
