-- Contact persons of a supplier. Numbers come from the range "AnLi"; client and
-- supplier are written when the contact is created and never moved afterwards.
CREATE TABLE AnsprechpartnerLieferant (
    Mandant INTEGER NOT NULL,
    AnsprechpartnerID INTEGER NOT NULL,
    LieferantID VARCHAR(20) NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    AbteilungID INTEGER,
    Name1 VARCHAR(100) NOT NULL,
    Namenszusatz VARCHAR(100),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    Telefon VARCHAR(50),
    Telefax VARCHAR(50),
    Email VARCHAR(100),
    Bemerkungen VARCHAR(254),
    PRIMARY KEY (Mandant, AnsprechpartnerID),
    -- a supplier that still has contacts cannot be deleted
    FOREIGN KEY (Mandant, LieferantID) REFERENCES Lieferanten (Mandant, LieferantID)
);
CREATE INDEX ix_AnsprechpartnerLieferant_Mandant_LieferantID ON AnsprechpartnerLieferant (Mandant, LieferantID);
CREATE INDEX ix_AnsprechpartnerLieferant_AnsprechpartnerID ON AnsprechpartnerLieferant (AnsprechpartnerID);
