-- One row per payment posted on a sales invoice or credit note. The head keeps the sum in
-- Buchungsbetrag; these rows keep each posting with its dates and user.
CREATE TABLE VKRechnungBuchungen (
    BuchungID @AUTOID@,
    Mandant INTEGER NOT NULL,
    RechnungsNr BIGINT NOT NULL,
    RechnungsJahr INTEGER NOT NULL,
    Betrag NUMERIC(18,4) NOT NULL,
    -- status the invoice reached with this posting: 125 part-paid or 150 paid
    Verarbeitungsstatus INTEGER NOT NULL,
    DatumFaelligkeit TIMESTAMP,
    DatumBuchung TIMESTAMP NOT NULL,
    BuchungsAnwender VARCHAR(50),
    DatumAnlage TIMESTAMP,
    FOREIGN KEY (Mandant, RechnungsNr, RechnungsJahr) REFERENCES VKRechnungskopf (Mandant, RechnungsNr, RechnungsJahr)
);

CREATE INDEX ix_VKRechnungBuchungen_Rechnung ON VKRechnungBuchungen (Mandant, RechnungsNr, RechnungsJahr);
