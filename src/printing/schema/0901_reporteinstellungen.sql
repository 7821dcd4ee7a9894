-- Print settings of each report, one row per report name ("rptVKRechnung", ...): printer,
-- print dialog, title, page width and margins (twips), orientation, and the options that the
-- PDF printer driver receives. The report procedures return these columns with every
-- document row. PDF passwords are stored scrambled.
CREATE TABLE ReportEinstellungen (
    ReportName VARCHAR(100) NOT NULL,
    -- the report command that feeds the report
    DataMember VARCHAR(100) NOT NULL,
    Title VARCHAR(255),
    ReportDescription VARCHAR(1000),
    -- empty, "Standard" or "Default" for the Windows default printer
    Printer VARCHAR(255),
    Port VARCHAR(255),
    -- class name of the PDF driver's settings object
    PrinterObject VARCHAR(255),
    TopMargin NUMERIC(18,4),
    LeftMargin NUMERIC(18,4),
    RightMargin NUMERIC(18,4),
    BottomMargin NUMERIC(18,4),
    ReportWidth NUMERIC(18,4),
    -- page orientation code of the report engine; Null keeps the design's
    Orientation SMALLINT,
    -- PDF output: folder (without closing backslash), fixed first part of the file name,
    -- date and time pattern appended to it, extension without the point
    FilePath VARCHAR(1000),
    Filename VARCHAR(255),
    FileFormat VARCHAR(50),
    FileExt VARCHAR(10),
    ShowDialog SMALLINT NOT NULL DEFAULT 0,
    ShowAfterCreate SMALLINT NOT NULL DEFAULT 0,
    ShowFolder SMALLINT NOT NULL DEFAULT 0,
    OverwriteJN SMALLINT NOT NULL DEFAULT 0,
    ImportDatabaseJN SMALLINT NOT NULL DEFAULT 0,
    OwnerPassword VARCHAR(255),
    UserPassword VARCHAR(255),
    -- encryption key length: 40, 128 or 256
    KeyLength SMALLINT NOT NULL DEFAULT 128,
    DatumAnlage TIMESTAMP,
    Anwender VARCHAR(50),
    DatumAenderung TIMESTAMP,
    AenderungsAnwender VARCHAR(50),
    AenderungsgrundID INTEGER,
    PRIMARY KEY (ReportName),
    CHECK (KeyLength IN (40, 128, 256))
);
CREATE INDEX ix_ReportEinstellungen_DataMember ON ReportEinstellungen (DataMember);
