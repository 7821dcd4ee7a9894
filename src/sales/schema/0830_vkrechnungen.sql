-- Sales invoices and credit notes (GutschriftJN), made from a posted delivery note or from
-- chosen positions of an invoice. Both draw their numbers from the client's number range
-- "VKRG" within the year they are made. The site column is named Standort here.
CREATE TABLE VKRechnungskopf (
    Mandant INTEGER NOT NULL,
    RechnungsNr BIGINT NOT NULL,
    RechnungsJahr INTEGER NOT NULL,
    Standort INTEGER NOT NULL,
    AuftragsNr BIGINT,
    AuftragsJahr INTEGER,
    LieferscheinNr BIGINT,
    LieferscheinJahr INTEGER,
    -- 90 invoiced, 100 printed, 125 part-paid, 150 paid
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 90,
    GutschriftJN SMALLINT NOT NULL DEFAULT 0,
    -- handed over to financial accounting
    FibuUebergabeJN SMALLINT NOT NULL DEFAULT 0,
    -- payments: the amount posted so far, the due date passed with the last posting, and
    -- the date and user of that posting
    Buchungsbetrag NUMERIC(18,4) NOT NULL DEFAULT 0,
    DatumFaelligkeit TIMESTAMP,
    DatumZahlung TIMESTAMP,
    BuchungsAnwender VARCHAR(50),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, RechnungsNr, RechnungsJahr),
    FOREIGN KEY (Mandant, AuftragsNr, AuftragsJahr) REFERENCES Auftragskopf (Mandant, AuftragsNr, AuftragsJahr),
    FOREIGN KEY (Mandant, LieferscheinNr, LieferscheinJahr) REFERENCES Lieferscheinkopf (Mandant, LieferscheinNr, LieferscheinJahr)
);

-- The invoice overview, reprint, credit-note and dunning windows list invoices or credit
-- notes of a site by creation date and status.
CREATE INDEX ix_VKRechnungskopf_Mandant_Standort_DatumAnlage ON VKRechnungskopf (Mandant, Standort, GutschriftJN, DatumAnlage);
-- the customer turnover lists the years of a site and sums its invoices per month
CREATE INDEX ix_VKRechnungskopf_Mandant_Standort_RechnungsJahr ON VKRechnungskopf (Mandant, Standort, RechnungsJahr);
CREATE INDEX ix_VKRechnungskopf_Mandant_Verarbeitungsstatus ON VKRechnungskopf (Mandant, Verarbeitungsstatus);
CREATE INDEX ix_VKRechnungskopf_Mandant_Auftrag ON VKRechnungskopf (Mandant, AuftragsNr, AuftragsJahr);
CREATE INDEX ix_VKRechnungskopf_Mandant_Lieferschein ON VKRechnungskopf (Mandant, LieferscheinNr, LieferscheinJahr);

-- Invoice and credit-note positions. Amounts are kept as computed: PosBetrag is the gross
-- value after discount, UstBetrag the VAT on the net value before discount. The discount
-- itself stays on the order position. Credit-note amounts are stored positive.
CREATE TABLE VKRechnungsposition (
    Mandant INTEGER NOT NULL,
    RechnungsNr BIGINT NOT NULL,
    RechnungsJahr INTEGER NOT NULL,
    Rechnungsposition INTEGER NOT NULL,
    AuftragsNr BIGINT NOT NULL,
    AuftragsJahr INTEGER NOT NULL,
    Auftragsposition INTEGER NOT NULL,
    Verarbeitungsstatus INTEGER NOT NULL DEFAULT 90,
    ArtikelNr VARCHAR(50) NOT NULL,
    NRArtikelJN SMALLINT NOT NULL DEFAULT 0,
    Menge NUMERIC(18,4),
    MengeneinheitID INTEGER,
    Preis NUMERIC(18,4),
    PreisProEinheitID INTEGER,
    PreisProeinheit NUMERIC(18,4),
    ust NUMERIC(18,4),
    UstBetrag NUMERIC(18,4),
    PosBetrag NUMERIC(18,4),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition),
    FOREIGN KEY (Mandant, RechnungsNr, RechnungsJahr) REFERENCES VKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr),
    FOREIGN KEY (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition) REFERENCES Auftragsposition (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition)
);

CREATE INDEX ix_VKRechnungsposition_Auftragsposition ON VKRechnungsposition (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition);
CREATE INDEX ix_VKRechnungsposition_Mandant_ArtikelNr ON VKRechnungsposition (Mandant, ArtikelNr);
