-- Bills of materials. A bill belongs to the article it produces (StuecklistenNr is that
-- article's number) and exists in versions and variants; client company, number, version
-- and variant identify it, and its positions and work steps carry the same four columns.
CREATE TABLE Stuecklistenkopf (
    Mandant INTEGER NOT NULL,
    StuecklistenNr VARCHAR(50) NOT NULL,
    Version INTEGER NOT NULL DEFAULT 1,
    -- a capital letter, "A" for the first variant
    Variante VARCHAR(5) NOT NULL DEFAULT 'A',
    StuecklistenBezKurz VARCHAR(100) NOT NULL,
    StuecklistenBezLang VARCHAR(255),
    Bezugsmenge NUMERIC(18,4) NOT NULL,
    Ruestmenge NUMERIC(18,4) NOT NULL,
    Standardpreis NUMERIC(18,4),
    Produktionskosten NUMERIC(18,4),
    MinFertigungsMenge NUMERIC(18,4),
    MaxFertigungsMenge NUMERIC(18,4),
    MengeneinheitID INTEGER,
    StuecklistenArtID INTEGER,
    GebindeID INTEGER,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    Bemerkungen TEXT,
    -- path of the picture file, and the picture itself once stored
    Dateiname VARCHAR(500) NOT NULL DEFAULT '',
    Blob BLOB,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, StuecklistenNr, Version, Variante),
    FOREIGN KEY (Mandant, StuecklistenNr) REFERENCES Artikelstamm (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, GebindeID) REFERENCES Gebinde (Mandant, GebindeID),
    -- a code-table row that still classifies these rows cannot be deleted
    FOREIGN KEY (Mandant, MengeneinheitID) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID),
    FOREIGN KEY (Mandant, StuecklistenArtID) REFERENCES Stuecklistenarten (Mandant, StuecklistenArtID)
);
CREATE INDEX ix_Stuecklistenkopf_Mandant_StuecklistenArtID ON Stuecklistenkopf (Mandant, StuecklistenArtID);
CREATE INDEX ix_Stuecklistenkopf_Mandant_GebindeID ON Stuecklistenkopf (Mandant, GebindeID);

-- Raw-material positions of a bill of materials. A position may be written before its head
-- is saved, so it refers to the articles only, not to the head.
CREATE TABLE StuecklistenPosition (
    Mandant INTEGER NOT NULL,
    StuecklistenNr VARCHAR(50) NOT NULL,
    Version INTEGER NOT NULL DEFAULT 1,
    Variante VARCHAR(5) NOT NULL DEFAULT 'A',
    StuecklistenPosition INTEGER NOT NULL,
    RohstoffNr VARCHAR(50) NOT NULL,
    Menge NUMERIC(18,4) NOT NULL,
    MengeneinheitID INTEGER NOT NULL,
    Bemerkungen VARCHAR(1000) NOT NULL DEFAULT '',
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    PRIMARY KEY (Mandant, StuecklistenNr, Version, Variante, StuecklistenPosition),
    FOREIGN KEY (Mandant, StuecklistenNr) REFERENCES Artikelstamm (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, RohstoffNr) REFERENCES Artikelstamm (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, MengeneinheitID) REFERENCES Mengeneinheiten (Mandant, MengeneinheitID)
);
CREATE INDEX ix_StuecklistenPosition_Mandant_RohstoffNr ON StuecklistenPosition (Mandant, RohstoffNr);

-- Work steps of a bill of materials: a work plan with total duration, costs, persons and a
-- remark. Like the positions they may be written before the head is saved.
CREATE TABLE StuecklistenArbeitsplan (
    Mandant INTEGER NOT NULL,
    StuecklistenNr VARCHAR(50) NOT NULL,
    Version INTEGER NOT NULL DEFAULT 1,
    Variante VARCHAR(5) NOT NULL DEFAULT 'A',
    ArbeitsPosition INTEGER NOT NULL,
    ArbeitsplanID INTEGER,
    AnzahlPersonen INTEGER,
    DauerGesamt NUMERIC(18,2) NOT NULL DEFAULT 0,
    Zusatzkosten NUMERIC(18,2) NOT NULL DEFAULT 0,
    Bemerkungen VARCHAR(1000),
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    PRIMARY KEY (Mandant, StuecklistenNr, Version, Variante, ArbeitsPosition),
    FOREIGN KEY (Mandant, StuecklistenNr) REFERENCES Artikelstamm (Mandant, ArtikelNr),
    FOREIGN KEY (Mandant, ArbeitsplanID) REFERENCES Arbeitsplaene (Mandant, ArbeitsplanID)
);
CREATE INDEX ix_StuecklistenArbeitsplan_Mandant_ArbeitsplanID ON StuecklistenArbeitsplan (Mandant, ArbeitsplanID);
