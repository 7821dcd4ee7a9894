-- The price lists a customer can be given (zrp_AllePreislistenAnzeigen) are read per client
-- company and kind in the order of their numbers: one index serves the search and the order.
CREATE INDEX ix_Preislistenkopf_Mandant_NaturalJN_PreislisteID ON Preislistenkopf (Mandant, NaturalJN, PreislisteID);
