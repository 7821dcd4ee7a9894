-- Who holds a purchase order open for editing (status 20): as the order and offer heads keep
-- it (2097), the status before opening, person, log-in number, workstation, time and the token
-- of the opening; all Null while the head is not open.
ALTER TABLE Bestellkopf ADD COLUMN BearbeitungVorher INTEGER;
ALTER TABLE Bestellkopf ADD COLUMN BearbeitungPersonalID INTEGER;
ALTER TABLE Bestellkopf ADD COLUMN BearbeitungAnwender VARCHAR(50);
ALTER TABLE Bestellkopf ADD COLUMN BearbeitungComputer VARCHAR(100);
ALTER TABLE Bestellkopf ADD COLUMN BearbeitungLoginID INTEGER;
ALTER TABLE Bestellkopf ADD COLUMN BearbeitungSeit TIMESTAMP;
ALTER TABLE Bestellkopf ADD COLUMN BearbeitungKennung VARCHAR(40);
CREATE INDEX ix_Bestellkopf_BearbeitungComputer ON Bestellkopf (BearbeitungComputer) WHERE BearbeitungComputer IS NOT NULL;
