-- Sales order heads, numbered from the client's number range "AuKo" within the order year.
-- Written by the order window and the cash desk; every later step of the sales chain reads
-- it and moves its processing status.
CREATE TABLE Auftragskopf (
    Mandant INTEGER NOT NULL,
    AuftragsNr BIGINT NOT NULL,
    AuftragsJahr INTEGER NOT NULL,
    -- dispatching site
    StandortID INTEGER NOT NULL,
    KundenID INTEGER NOT NULL,
    -- 10 entered, 15 released, 20 confirmation printed, 35 open in the order window,
    -- 40/50/55 packing slip made/printed/released, 60/70/80 delivery note made/printed/
    -- posted, 90/100 invoiced/invoice printed, 125 part-paid, 150 paid, 200 cancelled
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
    AuftragsartID INTEGER,
    SachbearbeiterMandantID INTEGER,
    SachbearbeiterKundeID INTEGER,
    LieferadresseKundeID INTEGER,
    ZahlungsbedingungID INTEGER,
    ZahlungsartID INTEGER,
    LieferbedingungID INTEGER,
    VersandartID INTEGER,
    TourSpeditionID INTEGER,
    AussendienstID INTEGER,
    LiefertermintextID INTEGER,
    Bestelldatum TIMESTAMP,
    Liefertermin TIMESTAMP,
    -- calendar week of the delivery date as shown in the order window
    LieferKW VARCHAR(10),
    Versanddatum TIMESTAMP,
    -- the customer's own order number
    BestellNrKunde VARCHAR(50),
    ProformarechnungJN SMALLINT NOT NULL DEFAULT 0,
    MusterauftragJN SMALLINT NOT NULL DEFAULT 0,
    FrachtkostenJN SMALLINT NOT NULL DEFAULT 0,
    -- price basis 0 price list, 1 ex works, 2 free delivered, 3 cash desk, 4 to 6 sales
    -- prices 1 to 3
    PreisfindungID SMALLINT NOT NULL DEFAULT 0,
    Auftragskopftext TEXT,
    AuftragsFusstext TEXT,
    Packscheinkopftext TEXT,
    PackscheinFusstext TEXT,
    Lieferscheinkopftext TEXT,
    LieferscheinFusstext TEXT,
    Rechnungkopftext TEXT,
    RechnungFusstext TEXT,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, AuftragsNr, AuftragsJahr),
    -- partners, staff and the site named by the head cannot be deleted; the terms columns
    -- carry no key, since the cash desk writes 0 for a term the customer has no default for
    FOREIGN KEY (Mandant, StandortID) REFERENCES Standorte (Mandant, StandortID),
    FOREIGN KEY (Mandant, KundenID) REFERENCES Kunden (Mandant, KundenID),
    FOREIGN KEY (Mandant, SachbearbeiterMandantID) REFERENCES Personalstamm (Mandant, PersonalID),
    FOREIGN KEY (Mandant, SachbearbeiterKundeID) REFERENCES AnsprechpartnerKunde (Mandant, AnsprechpartnerID),
    FOREIGN KEY (Mandant, LieferadresseKundeID) REFERENCES KundenLieferadressen (Mandant, LieferadressID),
    FOREIGN KEY (TourSpeditionID) REFERENCES TourSpeditionen (TourSpeditionID),
    FOREIGN KEY (Mandant, AussendienstID) REFERENCES Aussendienst (Mandant, AussendienstID)
);

-- Order control, order processing and the packing-slip and delivery-note lists filter by
-- site, delivery date and status range.
CREATE INDEX ix_Auftragskopf_Mandant_StandortID_Liefertermin ON Auftragskopf (Mandant, StandortID, Liefertermin);
CREATE INDEX ix_Auftragskopf_Mandant_Verarbeitungsstatus ON Auftragskopf (Mandant, Verarbeitungsstatus);
CREATE INDEX ix_Auftragskopf_Mandant_KundenID ON Auftragskopf (Mandant, KundenID, AuftragsJahr);
CREATE INDEX ix_Auftragskopf_Mandant_AussendienstID ON Auftragskopf (Mandant, AussendienstID);

-- The order head as the order window opens it for editing: one row per order with every
-- head column, selected by client, site, number, year and customer. It reads the single
-- table only, so the row it returns can be written back.
CREATE VIEW vw_AuftraegeBearbeiten AS
SELECT Mandant, AuftragsNr, AuftragsJahr, StandortID, KundenID, Verarbeitungsstatus,
       AuftragsartID, SachbearbeiterMandantID, SachbearbeiterKundeID, LieferadresseKundeID,
       ZahlungsbedingungID, ZahlungsartID, LieferbedingungID, VersandartID, TourSpeditionID,
       AussendienstID, LiefertermintextID, Bestelldatum, Liefertermin, LieferKW, Versanddatum,
       BestellNrKunde, ProformarechnungJN, MusterauftragJN, FrachtkostenJN, PreisfindungID,
       Auftragskopftext, AuftragsFusstext, Packscheinkopftext, PackscheinFusstext,
       Lieferscheinkopftext, LieferscheinFusstext, Rechnungkopftext, RechnungFusstext,
       DatumAnlage, Anwender, DatumAenderung, AenderungsAnwender, AenderungsgrundID
FROM Auftragskopf;
