-- The customer lists of the order and contact windows (zrp_Kunden, zrp_mod_VK_AuftragKunden) are
-- read per client company in the order of the names without regard to case. This index holds
-- that order, and with it the columns of the plain list, so the plain list is read from the index
-- alone and neither list sorts every customer of the client each time it is filled.
CREATE INDEX ix_Kunden_Liste ON Kunden (Mandant, lower(Name1), lower(COALESCE(Namenszusatz, '')), KundenID, Name1, Namenszusatz, SperreJN);
