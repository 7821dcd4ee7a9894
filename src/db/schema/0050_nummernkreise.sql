-- Number ranges: the last number used per client company and key text. Keys are stored in
-- lower case ("Log" and "log" are one range); the program raises a counter and reads it back
-- in one statement, inside the transaction of the row that uses the number.
CREATE TABLE Nummernkreise (
    Mandant INTEGER NOT NULL,
    Schluessel VARCHAR(20) NOT NULL,
    WertVon BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (Mandant, Schluessel)
);
