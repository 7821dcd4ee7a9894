-- Search keys of the generic search dialog. A window passes its key (for example "Kunden" or
-- "dbo.Gebinde"); the row says which table is listed, which column is the id the dialog
-- returns and which one is shown as the description. PartnerSpalte, when set, is compared
-- with the customer or supplier id that the caller passes (0 lists all rows). The search
-- routine only accepts tables and columns that are on its own fixed list.
CREATE TABLE Suchschluessel (
    Suchschluessel VARCHAR(100) NOT NULL,
    Tabelle VARCHAR(100) NOT NULL,
    IDSpalte VARCHAR(100) NOT NULL,
    BezeichnungSpalte VARCHAR(100) NOT NULL,
    PartnerSpalte VARCHAR(100),
    -- 1: only rows of the client company of the log-in
    MandantJN SMALLINT NOT NULL DEFAULT 0,
    PRIMARY KEY (Suchschluessel)
);
