-- Captions of existing databases that named something else than what their box or column
-- holds follow the windows' design texts (a new database takes them from the windows): the
-- invoice list's amount columns are the document's totals, the offer control counts offers,
-- and the contract window's two boxes hold the contract's number and its name. Only rows that
-- still hold the old text in a language column change, so a text somebody translated stays.
UPDATE LabelUebersetzungListView SET DE = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND DE = 'Nettopreis';
UPDATE LabelUebersetzungListView SET DE = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND DE = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET GB = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND GB = 'Nettopreis';
UPDATE LabelUebersetzungListView SET GB = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND GB = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET GR = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND GR = 'Nettopreis';
UPDATE LabelUebersetzungListView SET GR = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND GR = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET UN = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND UN = 'Nettopreis';
UPDATE LabelUebersetzungListView SET UN = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND UN = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET ES = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND ES = 'Nettopreis';
UPDATE LabelUebersetzungListView SET ES = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND ES = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET IT = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND IT = 'Nettopreis';
UPDATE LabelUebersetzungListView SET IT = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND IT = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET FR = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND FR = 'Nettopreis';
UPDATE LabelUebersetzungListView SET FR = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND FR = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET RU = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND RU = 'Nettopreis';
UPDATE LabelUebersetzungListView SET RU = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND RU = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET CH = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND CH = 'Nettopreis';
UPDATE LabelUebersetzungListView SET CH = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND CH = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET JP = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND JP = 'Nettopreis';
UPDATE LabelUebersetzungListView SET JP = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND JP = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET KR = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND KR = 'Nettopreis';
UPDATE LabelUebersetzungListView SET KR = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND KR = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET TR = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND TR = 'Nettopreis';
UPDATE LabelUebersetzungListView SET TR = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND TR = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET BG = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND BG = 'Nettopreis';
UPDATE LabelUebersetzungListView SET BG = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND BG = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET PL = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND PL = 'Nettopreis';
UPDATE LabelUebersetzungListView SET PL = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND PL = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET AR = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND AR = 'Nettopreis';
UPDATE LabelUebersetzungListView SET AR = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND AR = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET KO = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND KO = 'Nettopreis';
UPDATE LabelUebersetzungListView SET KO = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND KO = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET AU = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND AU = 'Nettopreis';
UPDATE LabelUebersetzungListView SET AU = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND AU = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET BR = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND BR = 'Nettopreis';
UPDATE LabelUebersetzungListView SET BR = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND BR = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET BD = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND BD = 'Nettopreis';
UPDATE LabelUebersetzungListView SET BD = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND BD = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET DK = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND DK = 'Nettopreis';
UPDATE LabelUebersetzungListView SET DK = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND DK = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET BA = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND BA = 'Nettopreis';
UPDATE LabelUebersetzungListView SET BA = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND BA = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET BB = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND BB = 'Nettopreis';
UPDATE LabelUebersetzungListView SET BB = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND BB = 'Bruttopreis';
UPDATE LabelUebersetzungListView SET NL = 'Nettobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 23 AND NL = 'Nettopreis';
UPDATE LabelUebersetzungListView SET NL = 'Bruttobetrag'
WHERE FormularName IN ('frmVKRechnungUebersicht', 'frmVKRechnungNachdruck') AND ListView = 'lvRechnungen'
    AND Index1 = 24 AND NL = 'Bruttopreis';
UPDATE LabelUebersetzung SET DE = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND DE = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET DE = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND DE = 'Kontrakt:';
UPDATE LabelUebersetzung SET DE = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND DE = 'Kontrakt:';
UPDATE LabelUebersetzung SET GB = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND GB = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET GB = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND GB = 'Kontrakt:';
UPDATE LabelUebersetzung SET GB = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND GB = 'Kontrakt:';
UPDATE LabelUebersetzung SET GR = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND GR = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET GR = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND GR = 'Kontrakt:';
UPDATE LabelUebersetzung SET GR = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND GR = 'Kontrakt:';
UPDATE LabelUebersetzung SET UN = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND UN = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET UN = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND UN = 'Kontrakt:';
UPDATE LabelUebersetzung SET UN = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND UN = 'Kontrakt:';
UPDATE LabelUebersetzung SET ES = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND ES = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET ES = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND ES = 'Kontrakt:';
UPDATE LabelUebersetzung SET ES = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND ES = 'Kontrakt:';
UPDATE LabelUebersetzung SET IT = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND IT = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET IT = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND IT = 'Kontrakt:';
UPDATE LabelUebersetzung SET IT = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND IT = 'Kontrakt:';
UPDATE LabelUebersetzung SET FR = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND FR = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET FR = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND FR = 'Kontrakt:';
UPDATE LabelUebersetzung SET FR = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND FR = 'Kontrakt:';
UPDATE LabelUebersetzung SET RU = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND RU = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET RU = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND RU = 'Kontrakt:';
UPDATE LabelUebersetzung SET RU = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND RU = 'Kontrakt:';
UPDATE LabelUebersetzung SET CH = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND CH = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET CH = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND CH = 'Kontrakt:';
UPDATE LabelUebersetzung SET CH = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND CH = 'Kontrakt:';
UPDATE LabelUebersetzung SET JP = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND JP = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET JP = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND JP = 'Kontrakt:';
UPDATE LabelUebersetzung SET JP = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND JP = 'Kontrakt:';
UPDATE LabelUebersetzung SET KR = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND KR = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET KR = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND KR = 'Kontrakt:';
UPDATE LabelUebersetzung SET KR = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND KR = 'Kontrakt:';
UPDATE LabelUebersetzung SET TR = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND TR = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET TR = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND TR = 'Kontrakt:';
UPDATE LabelUebersetzung SET TR = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND TR = 'Kontrakt:';
UPDATE LabelUebersetzung SET BG = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND BG = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET BG = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND BG = 'Kontrakt:';
UPDATE LabelUebersetzung SET BG = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND BG = 'Kontrakt:';
UPDATE LabelUebersetzung SET PL = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND PL = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET PL = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND PL = 'Kontrakt:';
UPDATE LabelUebersetzung SET PL = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND PL = 'Kontrakt:';
UPDATE LabelUebersetzung SET AR = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND AR = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET AR = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND AR = 'Kontrakt:';
UPDATE LabelUebersetzung SET AR = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND AR = 'Kontrakt:';
UPDATE LabelUebersetzung SET KO = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND KO = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET KO = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND KO = 'Kontrakt:';
UPDATE LabelUebersetzung SET KO = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND KO = 'Kontrakt:';
UPDATE LabelUebersetzung SET AU = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND AU = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET AU = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND AU = 'Kontrakt:';
UPDATE LabelUebersetzung SET AU = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND AU = 'Kontrakt:';
UPDATE LabelUebersetzung SET BR = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND BR = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET BR = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND BR = 'Kontrakt:';
UPDATE LabelUebersetzung SET BR = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND BR = 'Kontrakt:';
UPDATE LabelUebersetzung SET BD = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND BD = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET BD = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND BD = 'Kontrakt:';
UPDATE LabelUebersetzung SET BD = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND BD = 'Kontrakt:';
UPDATE LabelUebersetzung SET DK = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND DK = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET DK = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND DK = 'Kontrakt:';
UPDATE LabelUebersetzung SET DK = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND DK = 'Kontrakt:';
UPDATE LabelUebersetzung SET BA = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND BA = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET BA = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND BA = 'Kontrakt:';
UPDATE LabelUebersetzung SET BA = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND BA = 'Kontrakt:';
UPDATE LabelUebersetzung SET BB = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND BB = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET BB = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND BB = 'Kontrakt:';
UPDATE LabelUebersetzung SET BB = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND BB = 'Kontrakt:';
UPDATE LabelUebersetzung SET NL = 'Anzahl Angebote:'
WHERE FormularName = 'frmAngebotskontrolle' AND Feldname = 'lblDaten(7)' AND NL = 'Summe Aufträge:';
UPDATE LabelUebersetzung SET NL = 'Kontrakt-Nr:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(0)' AND NL = 'Kontrakt:';
UPDATE LabelUebersetzung SET NL = 'Bezeichnung:'
WHERE FormularName = 'frmKontrakte' AND Feldname = 'lblDaten(2)' AND NL = 'Kontrakt:';
