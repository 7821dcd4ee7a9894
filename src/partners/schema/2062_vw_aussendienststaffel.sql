-- The commission scale of a representative with the names of its customers, as the
-- representative window lists it.
CREATE VIEW vw_Aussendienststaffel AS
SELECT s.Mandant, s.AussendienstID, s.KundenID, s.AbUmsatz, s.ProvisionsSatz, s.BruttoJN, s.NettoJN, k.Name1
FROM Aussendienststaffel s
LEFT JOIN Kunden k ON k.Mandant = s.Mandant AND k.KundenID = s.KundenID;
