-- Movement journal: one row per journalled stock unit. The journalled quantity is a
-- whole number and stands in the column of the posting kind (Menge for free stock,
-- Reserviermenge, Vormerkungen, Sperrmenge or Quarantaenemenge), 0 in the others.
-- Stocktaking corrects Menge and AnbruchJN of a unit's row. Numbers come from the
-- range "LGBW". The journal is history: it keeps no foreign keys.
CREATE TABLE Lagerbewegungen (
    Mandant INTEGER NOT NULL,
    BewegungsID BIGINT NOT NULL,
    BuchungsartID INTEGER,
    BuchungsID BIGINT,
    ArtikelNr VARCHAR(50),
    StandortID INTEGER,
    LagerID INTEGER,
    LagerbereichID INTEGER,
    LagerzoneID INTEGER,
    Stellplatz VARCHAR(50),
    Charge VARCHAR(50),
    Verfalldatum TIMESTAMP,
    AnbruchJN SMALLINT NOT NULL DEFAULT 0,
    BelegNr BIGINT,
    BelegPosition BIGINT,
    Belegdatum TIMESTAMP,
    Menge NUMERIC(18,4),
    Reserviermenge NUMERIC(18,4),
    Vormerkungen NUMERIC(18,4),
    Sperrmenge NUMERIC(18,4),
    Quarantaenemenge NUMERIC(18,4),
    Buchungstext VARCHAR(255),
    MengeneinheitID INTEGER,
    DatumBuchung TIMESTAMP NOT NULL,
    Anwender VARCHAR(50),
    PRIMARY KEY (Mandant, BewegungsID)
);
-- the journal viewer: a site and period, narrowed by warehouse, type, article, user
CREATE INDEX ix_Lagerbewegungen_Mandant_StandortID_DatumBuchung ON Lagerbewegungen (Mandant, StandortID, DatumBuchung);
CREATE INDEX ix_Lagerbewegungen_Mandant_ArtikelNr_DatumBuchung ON Lagerbewegungen (Mandant, ArtikelNr, DatumBuchung);
-- the stocktaking correction finds a unit's row
CREATE INDEX ix_Lagerbewegungen_BuchungsID ON Lagerbewegungen (BuchungsID);
CREATE INDEX ix_Lagerbewegungen_Mandant_Charge ON Lagerbewegungen (Mandant, Charge);
