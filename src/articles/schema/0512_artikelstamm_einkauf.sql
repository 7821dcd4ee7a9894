-- How an article is bought: purchase account, main supplier, goods-receipt warehouse with the
-- receipt check and the tolerated under- and over-delivery in percent, goods class and groups.
-- The last-purchase columns are written when a purchase order is received, not by the
-- article window.
CREATE TABLE ArtikelstammEinkauf (
    Mandant INTEGER NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    EinkaufskontoID INTEGER,
    LieferantID VARCHAR(20),
    -- goods-receipt warehouse
    LagerID INTEGER,
    WarenpruefungJN SMALLINT NOT NULL DEFAULT 0,
    WarenklasseID INTEGER,
    WarenhauptgruppeID INTEGER,
    WarenuntergruppeID INTEGER,
    Unterlieferung NUMERIC(18,4) NOT NULL DEFAULT 0,
    Ueberlieferung NUMERIC(18,4) NOT NULL DEFAULT 0,
    LetzteBestellNr BIGINT,
    LetzterBestellwert NUMERIC(18,2),
    LetzterRechnungswert NUMERIC(18,2),
    -- net weight of the last purchase
    Gewicht NUMERIC(18,4),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr) ON DELETE CASCADE,
    -- a main supplier or code-table row that articles still name cannot be deleted
    FOREIGN KEY (Mandant, LieferantID) REFERENCES Lieferanten (Mandant, LieferantID),
    FOREIGN KEY (Mandant, EinkaufskontoID) REFERENCES Einkaufskonto (Mandant, EinkaufskontoID),
    FOREIGN KEY (Mandant, WarenklasseID) REFERENCES Warenklassen (Mandant, WarenklasseID),
    FOREIGN KEY (Mandant, WarenhauptgruppeID) REFERENCES Warenhauptgruppen (Mandant, WarenhauptgruppeID),
    FOREIGN KEY (Mandant, WarenuntergruppeID) REFERENCES Warenuntergruppen (Mandant, WarenuntergruppeID)
);
CREATE INDEX ix_ArtikelstammEinkauf_Mandant_LieferantID ON ArtikelstammEinkauf (Mandant, LieferantID);
CREATE INDEX ix_ArtikelstammEinkauf_Mandant_WarenklasseID ON ArtikelstammEinkauf (Mandant, WarenklasseID, WarenhauptgruppeID, WarenuntergruppeID);
