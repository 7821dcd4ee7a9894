-- Contact persons of a customer. Numbers come from the range "AnSK"; client and
-- customer are written when the contact is created and never moved afterwards.
CREATE TABLE AnsprechpartnerKunde (
    Mandant INTEGER NOT NULL,
    AnsprechpartnerID INTEGER NOT NULL,
    KundenID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    -- the department as text (the chosen department's id), Null when none is chosen
    AbteilungID VARCHAR(20),
    Name1 VARCHAR(100) NOT NULL,
    Namenszusatz VARCHAR(100),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    Telefon VARCHAR(50),
    Telefax VARCHAR(50),
    Email VARCHAR(100),
    Bemerkungen VARCHAR(255),
    PRIMARY KEY (Mandant, AnsprechpartnerID),
    -- a customer that still has contacts cannot be deleted
    FOREIGN KEY (Mandant, KundenID) REFERENCES Kunden (Mandant, KundenID)
);
CREATE INDEX ix_AnsprechpartnerKunde_Mandant_KundenID ON AnsprechpartnerKunde (Mandant, KundenID);
CREATE INDEX ix_AnsprechpartnerKunde_AnsprechpartnerID ON AnsprechpartnerKunde (AnsprechpartnerID);
