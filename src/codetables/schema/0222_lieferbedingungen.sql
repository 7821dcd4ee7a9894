-- Delivery terms of a client company. Each term is written in one language; the same term in
-- two languages is two rows with their own keys.

-- Keys from the range "LiefB".
CREATE TABLE Lieferbedingungen (
    Mandant INTEGER NOT NULL,
    LieferbedingungID INTEGER NOT NULL,
    SpracheID INTEGER NOT NULL,
    Lieferbedingung VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, LieferbedingungID),
    -- a language that delivery terms are written in cannot be deleted
    FOREIGN KEY (Mandant, SpracheID) REFERENCES Sprachen (Mandant, SpracheID)
);
CREATE INDEX ix_Lieferbedingungen_Mandant_SpracheID ON Lieferbedingungen (Mandant, SpracheID);
