-- Posting scratch list: one row per future stock unit while a user prepares a posting.
-- A user's rows are those with the user's log-in name in Anwender; the posting window
-- deletes them on commit, cancel or close. Receipt rows and the incoming row of a
-- transfer carry positive quantities; the outgoing row of a transfer and an issue row
-- carry negative ones together with the source unit's BuchungsID.
-- Numbers come from the range "tmpLB". No foreign keys: the rows are short-lived and
-- must never hold up a change of the stock they describe.
CREATE TABLE tmpLagerbuchung (
    Mandant INTEGER NOT NULL,
    tmpBuchungsID BIGINT NOT NULL,
    Anwender VARCHAR(50) NOT NULL,
    -- the stock unit a transfer or issue row was taken from; empty on receipt rows
    BuchungsID BIGINT,
    BuchungsartID INTEGER,
    ArtikelNr VARCHAR(50) NOT NULL,
    StandortID INTEGER,
    LagerID INTEGER,
    LagerbereichID INTEGER,
    LagerzoneID INTEGER,
    Stellplatz VARCHAR(50),
    Charge VARCHAR(50),
    Verfalldatum TIMESTAMP,
    DatumBewegung TIMESTAMP,
    PackartID INTEGER,
    VerpackungsID INTEGER,
    MengeneinheitID INTEGER,
    Menge NUMERIC(18,4) NOT NULL DEFAULT 0,
    AnzahlPackart NUMERIC(18,4),
    AnzahlAnbruch SMALLINT NOT NULL DEFAULT 0,
    AnbruchJN SMALLINT NOT NULL DEFAULT 0,
    AnzahlEinheiten NUMERIC(18,4),
    Gewicht NUMERIC(18,4),
    Packartgewicht NUMERIC(18,4),
    Verpackungsgewicht NUMERIC(18,4),
    LieferantID VARCHAR(20),
    KundenID INTEGER,
    BelegNr BIGINT,
    BelegPosition BIGINT,
    Belegdatum TIMESTAMP,
    Preis NUMERIC(18,4),
    Preiseinheit NUMERIC(18,4),
    GesamtPreis NUMERIC(18,2),
    WaehrungsID INTEGER,
    ChargeLieferant VARCHAR(50),
    Buchungstext VARCHAR(255),
    PRIMARY KEY (Mandant, tmpBuchungsID)
);
-- a user's rows
CREATE INDEX ix_tmpLagerbuchung_Mandant_Anwender ON tmpLagerbuchung (Mandant, Anwender);
CREATE INDEX ix_tmpLagerbuchung_Anwender ON tmpLagerbuchung (Anwender);
-- the weight already planned on a bin is summed over its name
CREATE INDEX ix_tmpLagerbuchung_Stellplatz ON tmpLagerbuchung (Stellplatz);
CREATE INDEX ix_tmpLagerbuchung_tmpBuchungsID ON tmpLagerbuchung (tmpBuchungsID);
