-- A stocktaking position's count as it was entered, kept from the moment it is typed until the
-- correction takes it over into KorrekturMenge: a stocktaking left open keeps its counts and is
-- continued with them. Null while nothing was entered (the list then shows KorrekturMenge).
ALTER TABLE Inventurpositionen ADD COLUMN Zaehlmenge NUMERIC(18,4);
