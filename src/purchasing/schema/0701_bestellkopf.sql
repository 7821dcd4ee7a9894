-- Purchase order heads. One row per purchase order of a client company, numbered from the
-- client's number range "BeKo" within the order year. Site and supplier are fixed when the
-- head is created; every later list and status change selects by them as well.
CREATE TABLE Bestellkopf (
    Mandant INTEGER NOT NULL,
    BestellNr BIGINT NOT NULL,
    Bestelljahr INTEGER NOT NULL,
    StandortID INTEGER NOT NULL,
    LieferantID VARCHAR(20) NOT NULL,
    -- 10 entered, 20 open in the order window, 30 printed, 40 released, 50/60 part/fully
    -- received, 80 taken into a supplier invoice, 90 invoiced, 110 closed, 125 part-paid,
    -- 150 paid, 200 cancelled, 300 closed without delivery
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
    SachbearbeiterMandantID INTEGER,
    SachbearbeiterLieferantID INTEGER,
    TourSpeditionID INTEGER,
    Lieferdatum TIMESTAMP,
    LieferKW VARCHAR(10),
    BestellartID INTEGER,
    -- own delivery address of the client's site
    LieferadresseID INTEGER,
    ZahlungsbedingungID INTEGER,
    ZahlungsartID INTEGER,
    LieferbedingungID INTEGER,
    VersandartID INTEGER,
    DatumBestellung TIMESTAMP,
    Kopftext TEXT,
    Fusstext TEXT,
    Bemerkung TEXT,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, BestellNr, Bestelljahr),
    -- partners, staff and the site named by a purchase order cannot be deleted; the order
    -- type and terms columns carry no key, like those of the sales documents
    FOREIGN KEY (Mandant, StandortID) REFERENCES Standorte (Mandant, StandortID),
    FOREIGN KEY (Mandant, LieferantID) REFERENCES Lieferanten (Mandant, LieferantID),
    FOREIGN KEY (Mandant, SachbearbeiterMandantID) REFERENCES Personalstamm (Mandant, PersonalID),
    FOREIGN KEY (Mandant, SachbearbeiterLieferantID) REFERENCES AnsprechpartnerLieferant (Mandant, AnsprechpartnerID),
    FOREIGN KEY (TourSpeditionID) REFERENCES TourSpeditionen (TourSpeditionID),
    FOREIGN KEY (Mandant, LieferadresseID) REFERENCES Lieferadressen (Mandant, LieferadressID)
);

-- The control list filters by site, delivery date and status range.
CREATE INDEX ix_Bestellkopf_Mandant_StandortID_Lieferdatum ON Bestellkopf (Mandant, StandortID, Lieferdatum);
CREATE INDEX ix_Bestellkopf_Mandant_Verarbeitungsstatus ON Bestellkopf (Mandant, Verarbeitungsstatus);
CREATE INDEX ix_Bestellkopf_Mandant_LieferantID ON Bestellkopf (Mandant, LieferantID, Bestelljahr);
