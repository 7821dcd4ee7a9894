-- Commission scale of a representative per customer: from the order amount AbUmsatz on
-- (gross amount when BruttoJN, else net amount) the rate ProvisionsSatz in percent applies.
CREATE TABLE Aussendienststaffel (
    Mandant INTEGER NOT NULL,
    AussendienstID INTEGER NOT NULL,
    KundenID INTEGER NOT NULL,
    AbUmsatz NUMERIC(18,2) NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    ProvisionsSatz NUMERIC(18,4) NOT NULL,
    BruttoJN SMALLINT NOT NULL DEFAULT 0,
    NettoJN SMALLINT NOT NULL DEFAULT 0,
    PRIMARY KEY (Mandant, AussendienstID, KundenID, AbUmsatz),
    -- a representative or customer that still has scale rows cannot be deleted
    FOREIGN KEY (Mandant, AussendienstID) REFERENCES Aussendienst (Mandant, AussendienstID),
    FOREIGN KEY (Mandant, KundenID) REFERENCES Kunden (Mandant, KundenID),
    CHECK (ProvisionsSatz BETWEEN 0 AND 100)
);
CREATE INDEX ix_Aussendienststaffel_Mandant_KundenID ON Aussendienststaffel (Mandant, KundenID);
