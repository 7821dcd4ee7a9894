-- The price lists assigned to a customer with their names and validity, one view per kind
-- (sales price lists, natural-discount lists): the customer window lists each kind on its tab.
CREATE VIEW vw_KundenPreislisten AS
SELECT k.Mandant, k.KundenID, k.PreislisteID, k.Prioritaet, p.Preisliste, p.GueltigAb, p.GueltigBis
FROM KundenPreislisten k
JOIN Preislistenkopf p ON p.Mandant = k.Mandant AND p.PreislisteID = k.PreislisteID
WHERE p.NaturalJN = 0;

CREATE VIEW vw_KundenNaturalPreislisten AS
SELECT k.Mandant, k.KundenID, k.PreislisteID, k.Prioritaet, p.Preisliste, p.GueltigAb, p.GueltigBis
FROM KundenPreislisten k
JOIN Preislistenkopf p ON p.Mandant = k.Mandant AND p.PreislisteID = k.PreislisteID
WHERE p.NaturalJN <> 0;
