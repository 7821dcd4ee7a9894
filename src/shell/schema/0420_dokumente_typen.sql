-- Kinds of stored documents. The ids of the printed business documents are fixed (5 offer,
-- 20 purchase order, 30 supplier invoice, 35 supplier credit note, 50 order, 51 proforma
-- invoice, 55 packing slip, 60 delivery note, 65 credit note, 70 invoice, 80 to 100
-- stocktaking lists, 105 dunning letter, 110 transport log, 120 commission); further kinds
-- are offered for imported files. One name column per language code.
CREATE TABLE Dokumente_Typen (
    FileTypeID SMALLINT NOT NULL,
    DE VARCHAR(100),
    GB VARCHAR(100),
    GR VARCHAR(100),
    UN VARCHAR(100),
    ES VARCHAR(100),
    IT VARCHAR(100),
    FR VARCHAR(100),
    RU VARCHAR(100),
    CH VARCHAR(100),
    JP VARCHAR(100),
    KR VARCHAR(100),
    TR VARCHAR(100),
    BG VARCHAR(100),
    PL VARCHAR(100),
    AR VARCHAR(100),
    KO VARCHAR(100),
    AU VARCHAR(100),
    BR VARCHAR(100),
    BD VARCHAR(100),
    DK VARCHAR(100),
    BA VARCHAR(100),
    BB VARCHAR(100),
    NL VARCHAR(100),
    PRIMARY KEY (FileTypeID)
);
