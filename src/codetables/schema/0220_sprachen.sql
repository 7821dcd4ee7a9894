-- Languages of a client company. SprachKuerzel is the language code that the log-in makes
-- the current language: the name of the text column read from every translation, message,
-- function-box, menu and report-caption table, so it is only useful when such columns exist.

-- Keys from the range "Sprac". Sprache is the name the language lookups show.
CREATE TABLE Sprachen (
    Mandant INTEGER NOT NULL,
    SpracheID INTEGER NOT NULL,
    SprachKuerzel VARCHAR(5) NOT NULL,
    Sprache TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, SpracheID)
);
-- the log-in and printing look a language up by its code
CREATE INDEX ix_Sprachen_Mandant_SprachKuerzel ON Sprachen (Mandant, SprachKuerzel);
