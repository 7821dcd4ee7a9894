-- Kinds of customers and suppliers, and sales areas, of a client company. The customer,
-- supplier and representative windows offer them in their lookups (zrp_Kundenarten,
-- zrp_Lieferantenarten, zrp_Gebiete); no window maintains them, so their rows come with the
-- base data of a client company and have no number range.

-- Customer kinds (Kunden.KundenartID).
CREATE TABLE Kundenarten (
    Mandant INTEGER NOT NULL,
    KundenartID INTEGER NOT NULL,
    Kundenart VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, KundenartID)
);

-- Supplier kinds (Lieferanten.LieferantartID).
CREATE TABLE Lieferantenarten (
    Mandant INTEGER NOT NULL,
    LieferantartID INTEGER NOT NULL,
    Lieferantart VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, LieferantartID)
);

-- Sales areas of the field representatives (Aussendienst.GebietID).
CREATE TABLE Gebiete (
    Mandant INTEGER NOT NULL,
    GebietID INTEGER NOT NULL,
    Gebiet VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, GebietID)
);
