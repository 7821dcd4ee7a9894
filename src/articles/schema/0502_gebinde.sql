-- Containers of a client company: gross and net content with their units, empty weight with
-- its unit, volume, price and currency, returnable flag. Numbered from the range "Gebin".
CREATE TABLE Gebinde (
    Mandant INTEGER NOT NULL,
    GebindeID INTEGER NOT NULL,
    Gebinde VARCHAR(50) NOT NULL,
    Beschreibung VARCHAR(1000) NOT NULL DEFAULT '',
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    GebindeMengeBrutto NUMERIC(18,4),
    MengeneinheitBruttoID INTEGER,
    GebindeMengeNetto NUMERIC(18,4),
    MengeneinheitNettoID INTEGER,
    -- unit of the empty weight
    GebindeLeerEinheitID INTEGER,
    Volumen NUMERIC(18,4) NOT NULL DEFAULT 0,
    VolumenEinheitID INTEGER,
    GebindeLeerGewicht NUMERIC(18,4) NOT NULL DEFAULT 0,
    Preis NUMERIC(18,4) NOT NULL DEFAULT 0,
    WaehrungID INTEGER,
    LeihgebindeJN SMALLINT NOT NULL DEFAULT 0,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, GebindeID),
    -- a code-table row that still classifies these rows cannot be deleted
    FOREIGN KEY (Mandant, MengeneinheitBruttoID) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID),
    FOREIGN KEY (Mandant, MengeneinheitNettoID) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID),
    FOREIGN KEY (Mandant, GebindeLeerEinheitID) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID),
    FOREIGN KEY (Mandant, VolumenEinheitID) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID),
    FOREIGN KEY (Mandant, WaehrungID) REFERENCES Waehrungen (Mandant, WaehrungsID)
);
CREATE INDEX ix_Gebinde_Mandant_Gebinde ON Gebinde (Mandant, Gebinde);

-- Names of a container in further languages, one row per container and language; rows are
-- only added. They go with their container when it is deleted.
CREATE TABLE GebindeFremdsprache (
    Mandant INTEGER NOT NULL,
    GebindeID INTEGER NOT NULL,
    SpracheID INTEGER NOT NULL,
    BezeichnungFremd VARCHAR(50) NOT NULL,
    Bezeichnung VARCHAR(50),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    PRIMARY KEY (Mandant, GebindeID, SpracheID),
    FOREIGN KEY (Mandant, GebindeID) REFERENCES Gebinde (Mandant, GebindeID) ON DELETE CASCADE,
    FOREIGN KEY (Mandant, SpracheID) REFERENCES Sprachen (Mandant, SpracheID)
);
