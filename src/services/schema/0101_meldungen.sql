-- User messages, looked up by number. One text column per language code, named by the code;
-- a message whose column for the current language is empty is shown from the GB column.
CREATE TABLE Meldungen (
    Nummer INTEGER NOT NULL,
    DE TEXT,
    GB TEXT,
    GR TEXT,
    UN TEXT,
    ES TEXT,
    IT TEXT,
    FR TEXT,
    RU TEXT,
    CH TEXT,
    JP TEXT,
    KR TEXT,
    TR TEXT,
    BG TEXT,
    PL TEXT,
    AR TEXT,
    KO TEXT,
    AU TEXT,
    BR TEXT,
    BD TEXT,
    DK TEXT,
    BA TEXT,
    BB TEXT,
    NL TEXT,
    PRIMARY KEY (Nummer)
);
