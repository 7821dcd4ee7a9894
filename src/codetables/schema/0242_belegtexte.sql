-- Ready-made texts for business documents. The offer, order and purchase-order windows copy a
-- chosen text into their own text columns; nothing refers back to these rows.

-- Special texts: Sondertext is the name, Beschreibung the text itself. GueltigVon and
-- GueltigBis give a validity period (an empty date box is stored as Null), EinkaufJN and
-- VerkaufJN whether the text is meant for purchasing or sales. Keys from the range "Sonde".
CREATE TABLE Sondertexte (
    Mandant INTEGER NOT NULL,
    SondertextID INTEGER NOT NULL,
    Sondertext VARCHAR(50) NOT NULL,
    Beschreibung TEXT,
    GueltigVon TIMESTAMP,
    GueltigBis TIMESTAMP,
    EinkaufJN SMALLINT NOT NULL DEFAULT 0,
    VerkaufJN SMALLINT NOT NULL DEFAULT 0,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, SondertextID)
);

-- Pairs of a header text and a footer text under a name. Keys from the range "Kopf".
CREATE TABLE KopfFusstexte (
    Mandant INTEGER NOT NULL,
    KopfFusstextID INTEGER NOT NULL,
    KopfFusstext VARCHAR(50) NOT NULL,
    Kopftext TEXT,
    Fusstext TEXT,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (Mandant, KopfFusstextID)
);
