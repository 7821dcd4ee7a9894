-- Transport types of a client company: a maximum capacity in a quantity unit, a cost per
-- capacity in a currency, a distance with its own unit and a transport time in hours.

-- MengeneinheitIDZeit is the unit of the distance (Strecke); Null when none is chosen. An
-- empty number box is stored as 0. Keys from the range "TrArt".
CREATE TABLE Transportarten (
    Mandant INTEGER NOT NULL,
    TransportartID INTEGER NOT NULL,
    Transportart VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    MaxKapazitaet NUMERIC(18,4) DEFAULT 0,
    MengeneinheitID INTEGER NOT NULL,
    KostenJeKapazitaet NUMERIC(18,4) DEFAULT 0,
    WaehrungsID INTEGER NOT NULL,
    Strecke NUMERIC(18,4) DEFAULT 0,
    MengeneinheitIDZeit INTEGER,
    TransportZeit NUMERIC(18,4) DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, TransportartID),
    -- units and currencies still named by a transport type cannot be deleted
    FOREIGN KEY (Mandant, MengeneinheitID) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID),
    FOREIGN KEY (Mandant, WaehrungsID) REFERENCES Waehrungen (Mandant, WaehrungsID),
    FOREIGN KEY (Mandant, MengeneinheitIDZeit) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID)
);
CREATE INDEX ix_Transportarten_Mandant_MengeneinheitID ON Transportarten (Mandant, MengeneinheitID);
CREATE INDEX ix_Transportarten_Mandant_WaehrungsID ON Transportarten (Mandant, WaehrungsID);
CREATE INDEX ix_Transportarten_Mandant_MengeneinheitIDZeit ON Transportarten (Mandant, MengeneinheitIDZeit);
