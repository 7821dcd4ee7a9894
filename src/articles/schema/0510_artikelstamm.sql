-- Articles: one row per client company and article number (typed by the user, no number
-- range). The flags say which further data the article has; each kind lives in its own
-- table keyed like this one (purchase, sales, stock settings, packing, dangerous goods,
-- foreign-language names), whose rows go with the article when it is deleted.
CREATE TABLE Artikelstamm (
    Mandant INTEGER NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    ArtikelNr2 VARCHAR(50) NOT NULL DEFAULT '',
    ArtikelbezKurz VARCHAR(100) NOT NULL,
    ArtikelbezLang VARCHAR(255),
    ArtikelgruppeID INTEGER,
    Matchcode VARCHAR(50),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    EANCode VARCHAR(50),
    Nennfuellmenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    -- 0 when no nominal unit is chosen
    NenneinheitID INTEGER NOT NULL DEFAULT 0,
    ZolltarifNr VARCHAR(30),
    MengeneinheitID INTEGER,
    USTID INTEGER,
    Standardpreis NUMERIC(18,4) NOT NULL DEFAULT 0,
    WaehrungsID INTEGER,
    Dichte NUMERIC(18,4) NOT NULL DEFAULT 0,
    -- the receipt computes weights through the density
    DichteJN SMALLINT NOT NULL DEFAULT 0,
    PreiseinheitID INTEGER,
    -- shelf life and quarantine time in days
    Verfallzeit INTEGER NOT NULL DEFAULT 0,
    Quarantaenezeit INTEGER NOT NULL DEFAULT 0,
    Gewicht NUMERIC(18,4) NOT NULL DEFAULT 0,
    VerkaufJN SMALLINT NOT NULL DEFAULT 0,
    EinkaufJN SMALLINT NOT NULL DEFAULT 0,
    LagerJN SMALLINT NOT NULL DEFAULT 0,
    ProduktionJN SMALLINT NOT NULL DEFAULT 0,
    RezepturJN SMALLINT NOT NULL DEFAULT 0,
    RohstoffJN SMALLINT NOT NULL DEFAULT 0,
    StuecklisteJN SMALLINT NOT NULL DEFAULT 0,
    GefahrgutJN SMALLINT NOT NULL DEFAULT 0,
    FrachtkostenJN SMALLINT NOT NULL DEFAULT 0,
    DisplayJN SMALLINT NOT NULL DEFAULT 0,
    FERezepturJN SMALLINT NOT NULL DEFAULT 0,
    QSJN SMALLINT NOT NULL DEFAULT 0,
    Bemerkungen TEXT,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ArtikelNr),
    -- a code-table row that still classifies articles cannot be deleted; NenneinheitID holds
    -- 0 for "none" and has no key
    FOREIGN KEY (Mandant, ArtikelgruppeID) REFERENCES Artikelgruppen (Mandant, ArtikelgruppeID),
    FOREIGN KEY (Mandant, MengeneinheitID) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID),
    FOREIGN KEY (Mandant, USTID) REFERENCES UST (Mandant, USTID),
    FOREIGN KEY (Mandant, WaehrungsID) REFERENCES Waehrungen (Mandant, WaehrungsID),
    FOREIGN KEY (Mandant, PreiseinheitID) REFERENCES Preiseinheiten (Mandant, PreiseinheitID)
);
CREATE INDEX ix_Artikelstamm_Mandant_ArtikelbezKurz ON Artikelstamm (Mandant, ArtikelbezKurz);
CREATE INDEX ix_Artikelstamm_Mandant_Matchcode ON Artikelstamm (Mandant, Matchcode);
CREATE INDEX ix_Artikelstamm_Mandant_EANCode ON Artikelstamm (Mandant, EANCode);
CREATE INDEX ix_Artikelstamm_Mandant_ArtikelNr2 ON Artikelstamm (Mandant, ArtikelNr2);
CREATE INDEX ix_Artikelstamm_Mandant_ArtikelgruppeID ON Artikelstamm (Mandant, ArtikelgruppeID);
CREATE INDEX ix_Artikelstamm_Mandant_SperreJN ON Artikelstamm (Mandant, SperreJN);
