-- An article's short and long name in further languages, one row per language.
CREATE TABLE ArtikelstammFremdSprache (
    Mandant INTEGER NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    SpracheID INTEGER NOT NULL,
    FremdBezKurz VARCHAR(100) NOT NULL DEFAULT '',
    FremdBezLang VARCHAR(255) NOT NULL DEFAULT '',
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ArtikelNr, SpracheID),
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr) ON DELETE CASCADE,
    FOREIGN KEY (Mandant, SpracheID) REFERENCES Sprachen (Mandant, SpracheID)
);
