-- Who holds an order or an offer open for editing (status 35), so that a mark left by a window
-- that never closed (a crash, a workstation without power) can be told from one in use: the
-- status the head had before it was opened (put back when the mark is cleared), the person,
-- the log-in number and the workstation of the session that opened it, since when, and a
-- token of that opening (a later closing compares it, so it never clears a mark taken over).
-- All Null while the head is not open.
ALTER TABLE Auftragskopf ADD COLUMN BearbeitungVorher INTEGER;
ALTER TABLE Auftragskopf ADD COLUMN BearbeitungPersonalID INTEGER;
ALTER TABLE Auftragskopf ADD COLUMN BearbeitungAnwender VARCHAR(50);
ALTER TABLE Auftragskopf ADD COLUMN BearbeitungComputer VARCHAR(100);
ALTER TABLE Auftragskopf ADD COLUMN BearbeitungLoginID INTEGER;
ALTER TABLE Auftragskopf ADD COLUMN BearbeitungSeit TIMESTAMP;
ALTER TABLE Auftragskopf ADD COLUMN BearbeitungKennung VARCHAR(40);
ALTER TABLE Angebotskopf ADD COLUMN BearbeitungVorher INTEGER;
ALTER TABLE Angebotskopf ADD COLUMN BearbeitungPersonalID INTEGER;
ALTER TABLE Angebotskopf ADD COLUMN BearbeitungAnwender VARCHAR(50);
ALTER TABLE Angebotskopf ADD COLUMN BearbeitungComputer VARCHAR(100);
ALTER TABLE Angebotskopf ADD COLUMN BearbeitungLoginID INTEGER;
ALTER TABLE Angebotskopf ADD COLUMN BearbeitungSeit TIMESTAMP;
ALTER TABLE Angebotskopf ADD COLUMN BearbeitungKennung VARCHAR(40);
-- The order window's view carries every column of the head, the mark's among them: a save
-- compares the head as it was read, so a window whose mark was taken over meanwhile cannot
-- write over the one that holds it now.
DROP VIEW vw_AuftraegeBearbeiten;
CREATE VIEW vw_AuftraegeBearbeiten AS
SELECT Mandant, AuftragsNr, AuftragsJahr, StandortID, KundenID, Verarbeitungsstatus,
       AuftragsartID, SachbearbeiterMandantID, SachbearbeiterKundeID, LieferadresseKundeID,
       ZahlungsbedingungID, ZahlungsartID, LieferbedingungID, VersandartID, TourSpeditionID,
       AussendienstID, LiefertermintextID, Bestelldatum, Liefertermin, LieferKW, Versanddatum,
       BestellNrKunde, ProformarechnungJN, MusterauftragJN, FrachtkostenJN, PreisfindungID,
       Auftragskopftext, AuftragsFusstext, Packscheinkopftext, PackscheinFusstext,
       Lieferscheinkopftext, LieferscheinFusstext, Rechnungkopftext, RechnungFusstext,
       DatumAnlage, Anwender, DatumAenderung, AenderungsAnwender, AenderungsgrundID,
       BearbeitungVorher, BearbeitungPersonalID, BearbeitungAnwender, BearbeitungComputer,
       BearbeitungLoginID, BearbeitungSeit, BearbeitungKennung
FROM Auftragskopf;
-- The marks of a workstation, which its next log-in clears.
CREATE INDEX ix_Auftragskopf_BearbeitungComputer ON Auftragskopf (BearbeitungComputer) WHERE BearbeitungComputer IS NOT NULL;
CREATE INDEX ix_Angebotskopf_BearbeitungComputer ON Angebotskopf (BearbeitungComputer) WHERE BearbeitungComputer IS NOT NULL;
