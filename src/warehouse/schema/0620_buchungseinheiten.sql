-- Stock units: one row per committed unit at a storage bin or, in a warehouse without
-- bins, at its warehouse, area or zone. A unit is never deleted: an issue leaves it with
-- Menge 0, and every issue or transfer-out is committed as a further unit with a negative
-- Menge. Numbers come from the range "BuEin".
-- The free quantity of a unit is Menge - Sperrmenge - Quarantaenemenge; the four
-- partial quantities stay empty until a posting moves them and then count as 0.
CREATE TABLE Buchungseinheiten (
    Mandant INTEGER NOT NULL,
    BuchungsID BIGINT NOT NULL,
    BuchungsartID INTEGER,
    ArtikelNr VARCHAR(50) NOT NULL,
    StandortID INTEGER,
    LagerID INTEGER,
    LagerbereichID INTEGER,
    LagerzoneID INTEGER,
    -- bin name within the zone; empty when the unit lies at no bin
    Stellplatz VARCHAR(50),
    Charge VARCHAR(50),
    Verfalldatum TIMESTAMP,
    DatumBewegung TIMESTAMP,
    PackartID INTEGER,
    VerpackungsID INTEGER,
    MengeneinheitID INTEGER,
    -- quantity per full pack as entered at the receipt
    AnzahlPackart NUMERIC(18,4),
    Menge NUMERIC(18,4) NOT NULL DEFAULT 0,
    -- the quantity the unit was created with; the commit writes it together with Menge
    Ursprungsmenge NUMERIC(18,4),
    Reserviermenge NUMERIC(18,4),
    Vormerkungen NUMERIC(18,4),
    Sperrmenge NUMERIC(18,4),
    Quarantaenemenge NUMERIC(18,4),
    -- broken unit (less than a full pack)
    AnbruchJN SMALLINT NOT NULL DEFAULT 0,
    AnzahlAnbruch SMALLINT NOT NULL DEFAULT 0,
    -- 1 for a full unit, 0.5 for the partial unit of a receipt
    AnzahlEinheiten NUMERIC(18,4),
    Gewicht NUMERIC(18,4),
    Packartgewicht NUMERIC(18,4),
    Verpackungsgewicht NUMERIC(18,4),
    LieferantID VARCHAR(20),
    KundenID INTEGER,
    -- document reference: purchase-order number, position and document date of a
    -- receipt; the posting window's document number and position on transfers and issues
    BelegNr BIGINT,
    BelegPosition BIGINT,
    Belegdatum TIMESTAMP,
    Preis NUMERIC(18,4),
    -- the number of units a price refers to (not a price-unit id); 0 when none
    Preiseinheit NUMERIC(18,4),
    GesamtPreis NUMERIC(18,2),
    WaehrungsID INTEGER,
    ChargeLieferant VARCHAR(50),
    Buchungstext VARCHAR(255),
    Anwender VARCHAR(50),
    InventurJN SMALLINT NOT NULL DEFAULT 0,
    DatumInventur TIMESTAMP,
    PRIMARY KEY (Mandant, BuchungsID),
    -- structure rows that still hold stock units cannot be deleted
    FOREIGN KEY (Mandant, LagerID) REFERENCES Lager (Mandant, LagerID),
    FOREIGN KEY (Mandant, LagerID, LagerbereichID) REFERENCES Lagerbereiche (Mandant, LagerID, LagerbereichID),
    FOREIGN KEY (Mandant, LagerID, LagerbereichID, LagerzoneID) REFERENCES Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID),
    -- a supplier that delivered stock cannot be deleted
    FOREIGN KEY (Mandant, LieferantID) REFERENCES Lieferanten (Mandant, LieferantID),
    -- only an article with stock data is posted, and an article with stock units cannot be deleted
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES ArtikelstammLager (Mandant, ArtikelNr)
);
-- available stock and unit lists of an article in a warehouse
CREATE INDEX ix_Buchungseinheiten_Mandant_ArtikelNr_Lager ON Buchungseinheiten (Mandant, ArtikelNr, StandortID, LagerID);
-- stock of an article by batch, batch tracing
CREATE INDEX ix_Buchungseinheiten_Mandant_ArtikelNr_Charge ON Buchungseinheiten (Mandant, ArtikelNr, Charge);
CREATE INDEX ix_Buchungseinheiten_Mandant_Charge ON Buchungseinheiten (Mandant, Charge);
-- warehouse and bin overviews, stocktaking by warehouse, area, zone and bin
CREATE INDEX ix_Buchungseinheiten_Mandant_Lagerort ON Buchungseinheiten (Mandant, StandortID, LagerID, LagerbereichID, LagerzoneID, Stellplatz);
CREATE INDEX ix_Buchungseinheiten_Mandant_LagerID_Zone ON Buchungseinheiten (Mandant, LagerID, LagerbereichID, LagerzoneID);
-- receipts of a supplier and of a purchase order
CREATE INDEX ix_Buchungseinheiten_Mandant_LieferantID_BelegNr ON Buchungseinheiten (Mandant, LieferantID, BelegNr);
-- the stocktaking control and correction read a unit by its number alone
CREATE INDEX ix_Buchungseinheiten_BuchungsID ON Buchungseinheiten (BuchungsID);
