-- Log book: one row for each error that a routine caught while working with the database.
-- Datum is the moment the row was written (not the moment the caller passes along).
CREATE TABLE Logbuch (
    LogbuchID @AUTOID@,
    Computer VARCHAR(100),
    Datum TIMESTAMP NOT NULL,
    -- failing routine, " aus: " and the window or module name
    Funktion VARCHAR(1000),
    -- German text beginning "Fehler beim ", sometimes followed by a line break and a key
    Eintrag TEXT,
    ErrNummer INTEGER,
    ErrDescription TEXT,
    Anwender VARCHAR(50)
);
CREATE INDEX ix_Logbuch_Datum ON Logbuch (Datum);
CREATE INDEX ix_Logbuch_Anwender_Datum ON Logbuch (Anwender, Datum);
