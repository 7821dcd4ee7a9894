-- Sales price lists and natural-discount price lists assigned to a customer, each with
-- a priority (1 first). Whether a list is a natural-discount list is a property of the
-- price list itself. A list is assigned at most once per customer; assigning it again
-- only changes its priority.
CREATE TABLE KundenPreislisten (
    Mandant INTEGER NOT NULL,
    KundenID INTEGER NOT NULL,
    PreislisteID INTEGER NOT NULL,
    Prioritaet INTEGER NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    PRIMARY KEY (Mandant, KundenID, PreislisteID),
    FOREIGN KEY (Mandant, KundenID) REFERENCES Kunden (Mandant, KundenID)
);
-- price finding reads a customer's lists by priority; the price-list side finds its customers
CREATE INDEX ix_KundenPreislisten_Mandant_KundenID_Prioritaet ON KundenPreislisten (Mandant, KundenID, Prioritaet);
CREATE INDEX ix_KundenPreislisten_Mandant_PreislisteID ON KundenPreislisten (Mandant, PreislisteID);
