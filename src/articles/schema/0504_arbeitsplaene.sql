-- Work plans: named work steps with a cost centre, durations in minutes (before start, after
-- end, total as entered), number of persons and extra costs. Numbered from the range "arbei".
CREATE TABLE Arbeitsplaene (
    Mandant INTEGER NOT NULL,
    ArbeitsplanID INTEGER NOT NULL,
    Arbeitsplan VARCHAR(100) NOT NULL,
    Beschreibung VARCHAR(1000),
    KostenstelleID INTEGER,
    DauerVorbereitung NUMERIC(18,2),
    DauerNachEnde NUMERIC(18,2),
    DauerGesamt NUMERIC(18,2),
    AnzahlPersonen INTEGER,
    ZusatzKosten NUMERIC(18,2) NOT NULL DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ArbeitsplanID),
    -- a code-table row that still classifies these rows cannot be deleted
    FOREIGN KEY (Mandant, KostenstelleID) REFERENCES Kostenstellen (Mandant, KostenstelleID)
);
CREATE INDEX ix_Arbeitsplaene_Mandant_Arbeitsplan ON Arbeitsplaene (Mandant, Arbeitsplan);
