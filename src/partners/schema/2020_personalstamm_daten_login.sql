-- Birth, entry and leaving date of a person are dates (Null when not given), not texts.
ALTER TABLE Personalstamm DROP COLUMN Geburtsdatum;
ALTER TABLE Personalstamm DROP COLUMN DatumEintritt;
ALTER TABLE Personalstamm DROP COLUMN DatumAustritt;
ALTER TABLE Personalstamm ADD COLUMN Geburtsdatum TIMESTAMP;
ALTER TABLE Personalstamm ADD COLUMN DatumEintritt TIMESTAMP;
ALTER TABLE Personalstamm ADD COLUMN DatumAustritt TIMESTAMP;
-- A log-in name names one person of a client company, whatever its letter case.
CREATE UNIQUE INDEX ux_Personalstamm_Mandant_Login ON Personalstamm (Mandant, lower(LoginName))
    WHERE LoginName IS NOT NULL AND LoginName <> '';
-- Client companies, persons and own delivery addresses are numbered across the installation
-- (the ranges of client 0); they start above the numbers in use.
INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon)
    SELECT 0, 'manda', COALESCE(MAX(Mandant), 0) FROM Mandantenstamm
    WHERE NOT EXISTS (SELECT 1 FROM Nummernkreise WHERE Mandant = 0 AND lower(Schluessel) = 'manda');
INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon)
    SELECT 0, 'perso', COALESCE(MAX(PersonalID), 0) FROM Personalstamm
    WHERE NOT EXISTS (SELECT 1 FROM Nummernkreise WHERE Mandant = 0 AND lower(Schluessel) = 'perso');
INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon)
    SELECT 0, 'liefa', COALESCE(MAX(LieferadressID), 0) FROM Lieferadressen
    WHERE NOT EXISTS (SELECT 1 FROM Nummernkreise WHERE Mandant = 0 AND lower(Schluessel) = 'liefa');
