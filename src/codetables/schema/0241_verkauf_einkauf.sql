-- Lookup tables of sales and purchasing documents: delivery-date texts, purchase-order types,
-- collective-invoice types, sales groups and shipping methods.

-- Delivery-date texts of orders and customers. Keys from the range "LiTe"; no description.
CREATE TABLE Liefertermintexte (
    Mandant INTEGER NOT NULL,
    LiefertermintextID INTEGER NOT NULL,
    Liefertermintext VARCHAR(50) NOT NULL,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, LiefertermintextID)
);

-- Purchase-order types. Keys from the range "beArt"; the description is mandatory in the
-- window.
CREATE TABLE Bestellarten (
    Mandant INTEGER NOT NULL,
    BestellartID INTEGER NOT NULL,
    Bestellart VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, BestellartID)
);

-- Collective-invoice types of customers. Keys from the range "ReArt".
CREATE TABLE Sammelrechnungsarten (
    Mandant INTEGER NOT NULL,
    SammelrechnungsartID INTEGER NOT NULL,
    Sammelrechnungsart VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, SammelrechnungsartID)
);

-- Sales groups of articles. Keys from the range "VKGrp".
CREATE TABLE Verkaufsgruppen (
    Mandant INTEGER NOT NULL,
    VerkaufsgruppeID INTEGER NOT NULL,
    Verkaufsgruppe VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, VerkaufsgruppeID)
);

-- Shipping methods. Keys from the range "Versa".
CREATE TABLE Versandarten (
    Mandant INTEGER NOT NULL,
    VersandartID INTEGER NOT NULL,
    Versandart VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, VersandartID)
);
