-- The positions of an offer as the offer window lists them: every column of the position and
-- the article's short name.
CREATE VIEW vw_Angebotspositionen AS
SELECT p.Mandant, p.AngebotsNr, p.AngebotsJahr, p.Angebotsposition, p.Verarbeitungsstatus, p.ArtikelNr,
       a.ArtikelbezKurz, p.Menge, p.MengeneinheitID, p.Preis, p.PreisProEinheitID, p.PreisProeinheit, p.ust,
       p.Positionswert, p.Bemerkung, p.DatumAnlage, p.Anwender, p.DatumAenderung, p.AenderungsAnwender
FROM Angebotsposition p
LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr;
