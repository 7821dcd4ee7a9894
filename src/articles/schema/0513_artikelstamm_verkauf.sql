-- How an article is sold: accounting assignment, sales group, packing unit and container,
-- sales flags, six sales prices, the free-goods rule (from NaturalAbMenge of this article,
-- Naturalmenge of the article NaturalArtikelNr is given at NaturalPreis). The last-order
-- columns are written when a sales order is saved, not by the article window.
CREATE TABLE ArtikelstammVerkauf (
    Mandant INTEGER NOT NULL,
    ArtikelNr VARCHAR(50) NOT NULL,
    KostentraegerID INTEGER,
    KostenstelleID INTEGER,
    ErloeskontoID INTEGER,
    ProvisionsfaehigJN SMALLINT NOT NULL DEFAULT 0,
    StatistikJN SMALLINT NOT NULL DEFAULT 0,
    BonusJN SMALLINT NOT NULL DEFAULT 0,
    NaturalrabattJN SMALLINT NOT NULL DEFAULT 0,
    MusterJN SMALLINT NOT NULL DEFAULT 0,
    GebindeID INTEGER,
    VerkaufsgruppeID INTEGER,
    Verpackungseinheit NUMERIC(18,4) NOT NULL DEFAULT 1,
    VKPreisAbWerk NUMERIC(18,4) NOT NULL DEFAULT 0,
    VKPreisFreiHaus NUMERIC(18,4) NOT NULL DEFAULT 0,
    -- cash-desk price
    VKPreis1 NUMERIC(18,4) NOT NULL DEFAULT 0,
    VKPreis2 NUMERIC(18,4) NOT NULL DEFAULT 0,
    VKPreis3 NUMERIC(18,4) NOT NULL DEFAULT 0,
    VKPreis4 NUMERIC(18,4) NOT NULL DEFAULT 0,
    -- empty text when the article gives no free goods
    NaturalArtikelNr VARCHAR(50) NOT NULL DEFAULT '',
    NaturalAbMenge NUMERIC(18,4),
    Naturalmenge NUMERIC(18,4),
    NaturalPreis NUMERIC(18,4),
    LetzteAuftragsNr BIGINT,
    LetzterAuftragswert NUMERIC(18,2),
    LetzterRechnungswert NUMERIC(18,2),
    -- net weight of the last order
    Gewicht NUMERIC(18,4),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, ArtikelNr) REFERENCES Artikelstamm (Mandant, ArtikelNr) ON DELETE CASCADE,
    FOREIGN KEY (Mandant, GebindeID) REFERENCES Gebinde (Mandant, GebindeID),
    -- the cost unit is a cost type: the cost-unit lookup lists the cost types
    FOREIGN KEY (Mandant, KostentraegerID) REFERENCES Kostenarten (Mandant, KostenartID),
    FOREIGN KEY (Mandant, KostenstelleID) REFERENCES Kostenstellen (Mandant, KostenstelleID),
    FOREIGN KEY (Mandant, ErloeskontoID) REFERENCES Erloeskonten (Mandant, ErloeskontoID),
    FOREIGN KEY (Mandant, VerkaufsgruppeID) REFERENCES Verkaufsgruppen (Mandant, VerkaufsgruppeID)
);
CREATE INDEX ix_ArtikelstammVerkauf_Mandant_GebindeID ON ArtikelstammVerkauf (Mandant, GebindeID);
CREATE INDEX ix_ArtikelstammVerkauf_Mandant_VerkaufsgruppeID ON ArtikelstammVerkauf (Mandant, VerkaufsgruppeID);
CREATE INDEX ix_ArtikelstammVerkauf_Mandant_NaturalArtikelNr ON ArtikelstammVerkauf (Mandant, NaturalArtikelNr);
