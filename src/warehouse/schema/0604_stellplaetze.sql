-- Storage bins of a zone, named within their zone (normally aisle-compartment-level,
-- "01-01-01"). A second bin of the same name in one zone is refused. GewichtBelegt and
-- GewichtFrei are the weight on the bin and the capacity left; only the stock postings
-- change them once the bin exists.
CREATE TABLE Stellplaetze (
    Mandant INTEGER NOT NULL,
    LagerID INTEGER NOT NULL,
    LagerbereichID INTEGER NOT NULL,
    LagerzoneID INTEGER NOT NULL,
    Stellplatz VARCHAR(50) NOT NULL,
    StandortID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    Gang INTEGER,
    Fach INTEGER,
    Ebene INTEGER,
    Laenge NUMERIC(18,4),
    Hoehe NUMERIC(18,4),
    Breite NUMERIC(18,4),
    PackmittelID INTEGER,
    MengeneinheitID INTEGER,
    -- capacity, weight on the bin and capacity left, in kg
    GewichtMax NUMERIC(18,4) NOT NULL DEFAULT 1000,
    GewichtBelegt NUMERIC(18,4) NOT NULL DEFAULT 0,
    GewichtFrei NUMERIC(18,4) NOT NULL DEFAULT 1000,
    MischstellplatzJN SMALLINT NOT NULL DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    InventurJN SMALLINT NOT NULL DEFAULT 0,
    DatumInventur TIMESTAMP,
    PRIMARY KEY (Mandant, LagerID, LagerbereichID, LagerzoneID, Stellplatz),
    -- a zone that still has bins cannot be deleted
    FOREIGN KEY (Mandant, LagerID, LagerbereichID, LagerzoneID) REFERENCES Lagerzonen (Mandant, LagerID, LagerbereichID, LagerzoneID),
    -- packing means and unit of a bin
    FOREIGN KEY (Mandant, PackmittelID) REFERENCES Packmittel (Mandant, PackmittelID),
    FOREIGN KEY (Mandant, MengeneinheitID) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID)
);
CREATE INDEX ix_Stellplaetze_Mandant_StandortID_LagerID ON Stellplaetze (Mandant, StandortID, LagerID);
