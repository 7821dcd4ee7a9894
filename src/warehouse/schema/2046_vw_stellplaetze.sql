-- The bins of a zone as the warehouse-structure window lists them: every column of the bin and
-- the names of its packing means and quantity unit.
CREATE VIEW vw_Stellplaetze AS
SELECT s.Mandant, s.LagerID, s.LagerbereichID, s.LagerzoneID, s.Stellplatz, s.StandortID, s.DatumAnlage, s.Anwender,
       s.DatumAenderung, s.AenderungsAnwender, s.AenderungsgrundID, s.Gang, s.Fach, s.Ebene, s.Laenge, s.Hoehe, s.Breite,
       s.PackmittelID, p.Packmittel, s.MengeneinheitID, m.Mengeneinheit, s.GewichtMax, s.GewichtBelegt, s.GewichtFrei,
       s.MischstellplatzJN, s.SperreJN, s.DatumSperre, s.InventurJN, s.DatumInventur
FROM Stellplaetze s
LEFT JOIN Packmittel p ON p.Mandant = s.Mandant AND p.PackmittelID = s.PackmittelID
LEFT JOIN Mengeneinheiten m ON m.Mandant = s.Mandant AND m.MengeneinheitID = s.MengeneinheitID;
