-- Bank accounts of three kinds of owner, told apart by Art: 'M' a client company,
-- 'K' a customer, 'L' a supplier. ID is the owner's key as a number (for 'M' the client
-- number, for 'L' the supplier key, which must then be a number).
-- The owner is polymorphic, so it carries no foreign key. Numbers come from the range "Bank".
CREATE TABLE Bankenstamm (
    Mandant INTEGER NOT NULL,
    BankID INTEGER NOT NULL,
    ID INTEGER NOT NULL,
    Art VARCHAR(1) NOT NULL,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    SperreJN SMALLINT NOT NULL DEFAULT 0,
    DatumSperre TIMESTAMP,
    LandID INTEGER,
    BLZ VARCHAR(20) NOT NULL,
    BankName VARCHAR(100),
    BIC VARCHAR(20),
    Konto VARCHAR(30),
    Kontoinhaber VARCHAR(100),
    -- up to 34 characters, room for the grouping blanks of the printed form
    IBAN VARCHAR(50),
    PRIMARY KEY (Mandant, BankID),
    CHECK (Art IN ('M', 'K', 'L')),
    -- a country that addresses still name cannot be deleted
    FOREIGN KEY (LandID) REFERENCES Laender (LandID)
);
-- the owner windows list the accounts of one owner
CREATE INDEX ix_Bankenstamm_Mandant_Art_ID ON Bankenstamm (Mandant, Art, ID);
