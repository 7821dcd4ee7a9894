-- The symbol picture of a hazardous-substance or dangerous-goods mark is kept in the row
-- itself: Symbol holds the bytes of the picture file chosen in the window (JPG, BMP, GIF, ...),
-- Null when no picture was chosen. Bild keeps the path or name of that file, for information
-- only: the picture is never read from it again, since that path exists only on the work
-- station where it was chosen.
ALTER TABLE Gefahrstoffkennzeichen ADD COLUMN Symbol BLOB;
ALTER TABLE Gefahrgutkennzeichen ADD COLUMN Symbol BLOB;
