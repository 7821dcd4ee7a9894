-- Transport log: the stock units moved by one transport. All units of one stock commit
-- share one TransportID (range "Trans"); a delivery posting draws one per delivered unit.
CREATE TABLE Transportprotokoll (
    Mandant INTEGER NOT NULL,
    TransportID BIGINT NOT NULL,
    BuchungsID BIGINT NOT NULL,
    PRIMARY KEY (Mandant, TransportID, BuchungsID),
    FOREIGN KEY (Mandant, BuchungsID) REFERENCES Buchungseinheiten (Mandant, BuchungsID)
);
CREATE INDEX ix_Transportprotokoll_Mandant_BuchungsID ON Transportprotokoll (Mandant, BuchungsID);
