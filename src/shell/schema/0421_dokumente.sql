-- Document store: files kept as binary rows, printed PDF files of business documents and
-- files that users import. Number, year and code file a printed document under its document
-- (imports: number 0, the current year, code -1). PWD is the document password as given by
-- the caller (imports store it scrambled), Null when there is none.
CREATE TABLE Dokumente (
    ID @AUTOID@,
    Mandant INTEGER NOT NULL,
    Filename VARCHAR(255) NOT NULL,
    -- folder of the file, without the final backslash
    FilePath VARCHAR(1000),
    -- the last three characters of the full path
    FileExt VARCHAR(10),
    intNumber BIGINT NOT NULL DEFAULT 0,
    intCode INTEGER NOT NULL DEFAULT 0,
    intYear INTEGER NOT NULL,
    DocumentenCode VARCHAR(255),
    PWD VARCHAR(255),
    FileType SMALLINT NOT NULL,
    FileSize BIGINT NOT NULL DEFAULT 0,
    Blob BLOB,
    DatumAnlage TIMESTAMP NOT NULL,
    Anwender VARCHAR(50),
    FOREIGN KEY (FileType) REFERENCES Dokumente_Typen (FileTypeID)
);
CREATE INDEX ix_Dokumente_Mandant_intYear_FileType ON Dokumente (Mandant, intYear, FileType);
CREATE INDEX ix_Dokumente_Mandant_FileType_intNumber ON Dokumente (Mandant, FileType, intNumber, intYear);
CREATE INDEX ix_Dokumente_FileType ON Dokumente (FileType);
