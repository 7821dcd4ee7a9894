-- Entries of the function box, by the window's kind (Art). ID is the entry id the window acts
-- on ("1", "2", ...); Reihenfolge orders the entries, the first one is preselected.
CREATE TABLE Funktionsbox (
    Art SMALLINT NOT NULL,
    ID VARCHAR(10) NOT NULL,
    Reihenfolge INTEGER NOT NULL DEFAULT 0,
    DE VARCHAR(255),
    GB VARCHAR(255),
    GR VARCHAR(255),
    UN VARCHAR(255),
    ES VARCHAR(255),
    IT VARCHAR(255),
    FR VARCHAR(255),
    RU VARCHAR(255),
    CH VARCHAR(255),
    JP VARCHAR(255),
    KR VARCHAR(255),
    TR VARCHAR(255),
    BG VARCHAR(255),
    PL VARCHAR(255),
    AR VARCHAR(255),
    KO VARCHAR(255),
    AU VARCHAR(255),
    BR VARCHAR(255),
    BD VARCHAR(255),
    DK VARCHAR(255),
    BA VARCHAR(255),
    BB VARCHAR(255),
    NL VARCHAR(255),
    PRIMARY KEY (Art, ID)
);
CREATE INDEX ix_Funktionsbox_Art_Reihenfolge ON Funktionsbox (Art, Reihenfolge);
