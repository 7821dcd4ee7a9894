-- The positions of an order as the order window lists them: every column of the position,
-- the article's short name, the position's weight (quantity times the gross weight of one
-- unit) and the reservation flags as the list marks them ("X").
CREATE VIEW vw_Auftragspositionen AS
SELECT p.Mandant, p.AuftragsNr, p.AuftragsJahr, p.Auftragsposition, p.StandortID, p.Verarbeitungsstatus, p.ArtikelNr,
       a.ArtikelbezKurz, p.Menge, p.MengeneinheitID, p.Preis, p.PreisProEinheitID, p.PreisProeinheit, p.Rabatt, p.ust,
       p.Positionswert, p.VersandLagerID, p.GebindeID, p.ZolltarifNr, p.Liefertermin, p.KontraktID, p.Bemerkung,
       p.NaturalArtikelNr, p.Naturalmenge, p.NaturalPreis, p.ReserviertJN, p.NRReserviertJN,
       CASE WHEN p.ReserviertJN <> 0 THEN 'X' ELSE '' END AS Reserviert,
       CASE WHEN p.NRReserviertJN <> 0 THEN 'X' ELSE '' END AS NRReserviert,
       a.Gewicht AS Einheitsgewicht, p.Menge * COALESCE(a.Gewicht, 0) AS Gewicht,
       p.Liefermenge, p.NRLiefermenge, p.RechnungsMenge
FROM Auftragsposition p
LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr;
