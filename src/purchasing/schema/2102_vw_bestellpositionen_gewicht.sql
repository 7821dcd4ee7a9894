-- The positions of a purchase order as the order window lists them, with each position's weight:
-- its quantity × the kilograms one unit of its quantity unit weighs (`Gewicht`), which the
-- order's total weight adds up.
DROP VIEW vw_Bestellpositionen;
CREATE VIEW vw_Bestellpositionen AS
SELECT p.Mandant, p.BestellNr, p.Bestelljahr, p.Bestellposition, p.StandortID, p.LieferantID, p.Verarbeitungsstatus,
       p.ArtikelNr, a.ArtikelbezKurz, p.ArtikelNrLieferant, p.Menge, p.Liefermenge, p.RechnungsMenge, p.Preis,
       p.PreiseinheitID, p.PreisProeinheit, p.MengeneinheitID, p.Gewicht,
       ROUND(p.Menge * COALESCE(p.Gewicht, 0), 4) AS Positionsgewicht, p.ust, p.Rabatt, p.ZolltarifNr, p.KontraktID,
       p.ChargeEigene, p.ChargeLieferant, p.Lieferdatum, p.LagerID, p.Bemerkungen, p.DatumAnlage, p.Anwender,
       p.DatumAenderung, p.AenderungsAnwender, p.AenderungsgrundID
FROM Bestellposition p
LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr;
