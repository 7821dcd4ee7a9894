-- Main menu groups: the top level of the menu bar and the upper navigation tree. keyID is the
-- group's number (the menu-rights editor chooses groups by it), keyStruktur the group's key
-- text that the menu build passes on. One caption column per language code; "&" marks the
-- access key.
CREATE TABLE MenueStruktur (
    keyID INTEGER NOT NULL,
    keyStruktur VARCHAR(100) NOT NULL,
    Reihenfolge INTEGER NOT NULL DEFAULT 0,
    InNaviJN SMALLINT NOT NULL DEFAULT 0,
    SichtbarJN SMALLINT NOT NULL DEFAULT 0,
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
    PRIMARY KEY (keyID),
    UNIQUE (keyStruktur)
);
CREATE INDEX ix_MenueStruktur_Reihenfolge ON MenueStruktur (Reihenfolge);
