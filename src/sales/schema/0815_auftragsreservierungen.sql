-- Stock reserved for sales order positions: one row per quantity of one stock unit
-- (Buchungseinheiten) reserved for one order position, its article or its natural-rebate
-- article. Written by the automatic reservation before a packing slip ("System") and by the
-- manual reservation window ("Manuell"); each row's quantity is also held as reserved
-- quantity on the stock unit. The manual window may reserve for a position, even an order,
-- that the order window has not stored yet, so the rows carry no foreign key to the order.
CREATE TABLE AuftragsReservierungen (
    Mandant INTEGER NOT NULL,
    AuftragsNr BIGINT NOT NULL,
    AuftragsJahr INTEGER NOT NULL,
    Auftragsposition INTEGER NOT NULL,
    -- running number within the position; renumbering after a deletion passes through
    -- 0 and negative numbers so that it never meets a number still in use
    Reservierposition INTEGER NOT NULL,
    -- written by the automatic reservation only
    StandortID INTEGER,
    ArtikelNr VARCHAR(50) NOT NULL,
    ArtikelBez VARCHAR(100),
    NRArtikelJN SMALLINT NOT NULL DEFAULT 0,
    Menge NUMERIC(18,4) NOT NULL,
    BuchungsID BIGINT NOT NULL,
    Liefertermin TIMESTAMP,
    -- "System" or "Manuell"
    ReservierArt VARCHAR(20) NOT NULL,
    -- marks a row for deletion in the reservation lists
    LoeschenJN SMALLINT NOT NULL DEFAULT 0,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    PRIMARY KEY (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition, Reservierposition),
    -- the stock unit (units are never deleted)
    FOREIGN KEY (Mandant, BuchungsID) REFERENCES Buchungseinheiten (Mandant, BuchungsID)
);

CREATE INDEX ix_AuftragsReservierungen_Mandant_BuchungsID ON AuftragsReservierungen (Mandant, BuchungsID);
CREATE INDEX ix_AuftragsReservierungen_Mandant_ArtikelNr ON AuftragsReservierungen (Mandant, ArtikelNr);
