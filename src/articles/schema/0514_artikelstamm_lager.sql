-- How an article is stocked: home site, warehouse and area, batch management with its batch
-- key, disposition with its key, stock levels, warehouse class and groups. The same row holds
-- the article's stock totals, which only the stock postings change; every article that is
-- posted has this row.
CREATE TABLE ArtikelstammLager (
    Mandant INTEGER NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    ChargeJN SMALLINT NOT NULL DEFAULT 0,
    ChargenschluesselID INTEGER,
    StandortID INTEGER,
    LagerID INTEGER,
    LagerbereichID INTEGER,
    DispoJN SMALLINT NOT NULL DEFAULT 0,
    DispositionsschluesselID INTEGER,
    Mindestbestand NUMERIC(18,4) NOT NULL DEFAULT 0,
    Maximalbestand NUMERIC(18,4) NOT NULL DEFAULT 0,
    Meldebestand NUMERIC(18,4) NOT NULL DEFAULT 0,
    LagerklasseID INTEGER,
    LagerhauptgruppeID INTEGER,
    LageruntergruppeID INTEGER,
    LetzterEKPreis NUMERIC(18,4) NOT NULL DEFAULT 0,
    LetzterVKPreis NUMERIC(18,4) NOT NULL DEFAULT 0,
    -- stock totals; Lagerbestand includes blocked and quarantined stock
    Lagerbestand NUMERIC(18,4) NOT NULL DEFAULT 0,
    Reserviermenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    Vormerkungen NUMERIC(18,4) NOT NULL DEFAULT 0,
    Sperrmenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    Quarantaenemenge NUMERIC(18,4) NOT NULL DEFAULT 0,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr) ON DELETE CASCADE,
    FOREIGN KEY (Mandant, ChargenschluesselID) REFERENCES Chargenschluessel (Mandant, ChargeID),
    -- home site and code-table rows (warehouse and area come later in the schema and have no key)
    FOREIGN KEY (Mandant, StandortID) REFERENCES Standorte (Mandant, StandortID),
    FOREIGN KEY (Mandant, DispositionsschluesselID) REFERENCES Dispositionsschluessel (Mandant, DispositionsschluesselID),
    FOREIGN KEY (Mandant, LagerklasseID) REFERENCES Lagerklassen (Mandant, LagerklasseID),
    FOREIGN KEY (Mandant, LagerhauptgruppeID) REFERENCES Lagerhauptgruppen (Mandant, LagerhauptgruppeID),
    FOREIGN KEY (Mandant, LageruntergruppeID) REFERENCES Lageruntergruppen (Mandant, LageruntergruppeID)
);
CREATE INDEX ix_ArtikelstammLager_Mandant_StandortID_LagerID ON ArtikelstammLager (Mandant, StandortID, LagerID, LagerbereichID);
CREATE INDEX ix_ArtikelstammLager_Mandant_DispositionsschluesselID ON ArtikelstammLager (Mandant, DispositionsschluesselID);
CREATE INDEX ix_ArtikelstammLager_Mandant_ChargenschluesselID ON ArtikelstammLager (Mandant, ChargenschluesselID);
CREATE INDEX ix_ArtikelstammLager_Mandant_LagerklasseID ON ArtikelstammLager (Mandant, LagerklasseID, LagerhauptgruppeID, LageruntergruppeID);
