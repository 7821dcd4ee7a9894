-- Log-in and log-out records: one row when a person logs in (AnmeldungJN 1) and one when the
-- main window closes (AnmeldungJN 0), both under the log-in number that the log-in drew from
-- the client's number range "Log". Datum is the day, Uhrzeit the moment itself.
CREATE TABLE PersonalAnmeldung (
    Mandant INTEGER NOT NULL,
    LoginID INTEGER NOT NULL,
    AnmeldungJN SMALLINT NOT NULL DEFAULT 0,
    PersonalID INTEGER NOT NULL,
    Computer VARCHAR(100),
    Datum TIMESTAMP NOT NULL,
    Uhrzeit TIMESTAMP NOT NULL,
    PRIMARY KEY (Mandant, LoginID, AnmeldungJN)
);
CREATE INDEX ix_PersonalAnmeldung_Mandant_PersonalID_Datum ON PersonalAnmeldung (Mandant, PersonalID, Datum);
CREATE INDEX ix_PersonalAnmeldung_Datum ON PersonalAnmeldung (Datum);
