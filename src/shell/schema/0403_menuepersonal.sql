-- A person's menu: one row per client company, person and menu key. The menu bar, tool bar
-- and navigation are built from these rows (captions come from Menue); the menu-rights editor
-- changes them. A missing row means the item is not in the person's menu.
CREATE TABLE MenuePersonal (
    Mandant INTEGER NOT NULL,
    PersonalID INTEGER NOT NULL,
    keyName VARCHAR(100) NOT NULL,
    AktiviertJN SMALLINT NOT NULL DEFAULT 0,
    AenderungsgrundJN SMALLINT NOT NULL DEFAULT 0,
    SichtbarJN SMALLINT NOT NULL DEFAULT 0,
    InNaviJN SMALLINT NOT NULL DEFAULT 0,
    bolBold SMALLINT NOT NULL DEFAULT 0,
    bolSTRG SMALLINT NOT NULL DEFAULT 0,
    bolAlt SMALLINT NOT NULL DEFAULT 0,
    KeyCode INTEGER,
    -- full path of the icon file, and its file name
    Pfad VARCHAR(500),
    Dateiname VARCHAR(255),
    -- the icon itself, used when no path is set
    Blob BLOB,
    cBar SMALLINT NOT NULL DEFAULT 0,
    cBarText VARCHAR(100),
    cBarIndex INTEGER NOT NULL DEFAULT 0,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    PRIMARY KEY (Mandant, PersonalID, keyName),
    FOREIGN KEY (keyName) REFERENCES Menue (keyName) ON DELETE CASCADE,
    -- a person's menu rows go with the person
    FOREIGN KEY (Mandant, PersonalID) REFERENCES Personalstamm (Mandant, PersonalID) ON DELETE CASCADE
);
CREATE INDEX ix_MenuePersonal_keyName ON MenuePersonal (keyName);
CREATE INDEX ix_MenuePersonal_Mandant_PersonalID_cBar ON MenuePersonal (Mandant, PersonalID, cBar, cBarIndex);
