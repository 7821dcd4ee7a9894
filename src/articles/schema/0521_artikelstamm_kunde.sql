-- Customer articles: per client company, customer and article the customer's own article
-- number and names.
CREATE TABLE ArtikelstammKunde (
    Mandant INTEGER NOT NULL,
    KundenID INTEGER NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    ArtikelNrKunde VARCHAR(100) NOT NULL,
    ArtikelBezKurzKunde VARCHAR(100),
    ArtikelBezLangKunde VARCHAR(255),
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, KundenID, ArtikelNr),
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr),
    -- a customer with customer articles cannot be deleted
    FOREIGN KEY (Mandant, KundenID) REFERENCES Kunden (Mandant, KundenID)
);
CREATE INDEX ix_ArtikelstammKunde_Mandant_ArtikelNr ON ArtikelstammKunde (Mandant, ArtikelNr);
CREATE INDEX ix_ArtikelstammKunde_Mandant_KundenID_ArtikelNrKunde ON ArtikelstammKunde (Mandant, KundenID, ArtikelNrKunde);
