-- Menu items and their sub-items, each carrying a menu key (keyName, for example
-- "keyAuftragAnlegen") that the dispatcher maps to a window. An item belongs to a group
-- (keyStruktur); a sub-item belongs to an item (keyParent); exactly one of the two is set.
-- The flag, shortcut, icon and tool-bar columns are the defaults that a person's menu rows
-- are created from and reset to.
CREATE TABLE Menue (
    keyName VARCHAR(100) NOT NULL,
    keyStruktur VARCHAR(100),
    keyParent VARCHAR(100),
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
    AktiviertJN SMALLINT NOT NULL DEFAULT 0,
    AenderungsgrundJN SMALLINT NOT NULL DEFAULT 0,
    SichtbarJN SMALLINT NOT NULL DEFAULT 0,
    InNaviJN SMALLINT NOT NULL DEFAULT 0,
    bolBold SMALLINT NOT NULL DEFAULT 0,
    bolSTRG SMALLINT NOT NULL DEFAULT 0,
    bolAlt SMALLINT NOT NULL DEFAULT 0,
    -- Windows virtual-key code of the shortcut; Null for none
    KeyCode INTEGER,
    Pfad VARCHAR(500),
    Dateiname VARCHAR(255),
    Blob BLOB,
    cBar SMALLINT NOT NULL DEFAULT 0,
    cBarText VARCHAR(100),
    cBarIndex INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (keyName),
    FOREIGN KEY (keyStruktur) REFERENCES MenueStruktur (keyStruktur),
    FOREIGN KEY (keyParent) REFERENCES Menue (keyName),
    CHECK ((keyStruktur IS NOT NULL AND keyParent IS NULL) OR (keyStruktur IS NULL AND keyParent IS NOT NULL))
);
CREATE INDEX ix_Menue_keyStruktur_Reihenfolge ON Menue (keyStruktur, Reihenfolge);
CREATE INDEX ix_Menue_keyParent_Reihenfolge ON Menue (keyParent, Reihenfolge);
