-- Dangerous-goods classifications: for a UN number its description, hazardous-substance
-- class, transport category, dangerous-goods class, packing group, packing type, packaging
-- code, special provision and the text for the transport papers. Numbered from the range
-- "GGVS".
CREATE TABLE GGVS (
    Mandant INTEGER NOT NULL,
    GGVSID INTEGER NOT NULL,
    Beschreibung VARCHAR(1000) NOT NULL DEFAULT '',
    UnNr VARCHAR(20) NOT NULL,
    Gefahrstoffklasse VARCHAR(50) NOT NULL DEFAULT '',
    Befoerderungskategorie VARCHAR(20),
    GGVSVerpackungID INTEGER,
    Gefahrgutklasse VARCHAR(50),
    Verpackungsgruppe VARCHAR(20),
    Verpackungsart VARCHAR(100),
    SondervorschriftID INTEGER,
    PapiereInformation VARCHAR(1000),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, GGVSID),
    -- a code-table row that still classifies these rows cannot be deleted
    FOREIGN KEY (Mandant, GGVSVerpackungID) REFERENCES GGVSVerpackungen (Mandant, GGVSVerpackungID),
    FOREIGN KEY (Mandant, SondervorschriftID) REFERENCES Sondervorschriften (Mandant, SondervorschriftID)
);
CREATE INDEX ix_GGVS_Mandant_UnNr ON GGVS (Mandant, UnNr);
