-- Posting types of a client company: whether a posting receives, issues or transfers
-- stock, whether received stock is blocked and why, whether it writes movement-journal
-- rows and a transport log, and which price it carries. Numbers come from the range
-- "Buch". The ids 1 (transfer in), 2 (transfer out), 3 (delivery of sales) and
-- 8 (receipt against purchase-order positions) are fixed system rows of every client.
CREATE TABLE Buchungsarten (
    Mandant INTEGER NOT NULL,
    BuchungsartID INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    Buchungsart VARCHAR(100) NOT NULL,
    Beschreibung VARCHAR(255),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    ZugangJN SMALLINT NOT NULL DEFAULT 0,
    AbgangJN SMALLINT NOT NULL DEFAULT 0,
    UmbuchungJN SMALLINT NOT NULL DEFAULT 0,
    -- offered for choice in the posting dialog
    AnzeigenJN SMALLINT NOT NULL DEFAULT 0,
    WareneingangssperreJN SMALLINT NOT NULL DEFAULT 0,
    SperrgrundID INTEGER,
    ProtokollierungJN SMALLINT NOT NULL DEFAULT 0,
    TransportBestJN SMALLINT NOT NULL DEFAULT 0,
    EKPreisJN SMALLINT NOT NULL DEFAULT 0,
    VKPreisJN SMALLINT NOT NULL DEFAULT 0,
    DSPreisJN SMALLINT NOT NULL DEFAULT 0,
    -- system rows cannot be deleted, are never locked and always journal
    SystemJN SMALLINT NOT NULL DEFAULT 0,
    PRIMARY KEY (Mandant, BuchungsartID),
    -- the blocking reason given to stock blocked on receipt
    FOREIGN KEY (Mandant, SperrgrundID) REFERENCES Sperrgruende (Mandant, SperrgrundID)
);
