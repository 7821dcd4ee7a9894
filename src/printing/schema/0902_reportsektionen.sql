-- Stored layout of the sections of a report (BKopf, SKopf, Detail, SFuß, BFuß as the
-- designs name them): page break, height in twips, keep-together and visibility. A section
-- without a row keeps its design.
CREATE TABLE ReportSektionen (
    ReportName VARCHAR(100) NOT NULL,
    SectionName VARCHAR(50) NOT NULL,
    SectionsForcePageBreak SMALLINT NOT NULL DEFAULT 0,
    SectionsHeight INTEGER NOT NULL DEFAULT 0,
    SectionsKeepTogether SMALLINT NOT NULL DEFAULT 0,
    SectionsVisible SMALLINT NOT NULL DEFAULT 1,
    PRIMARY KEY (ReportName, SectionName),
    FOREIGN KEY (ReportName) REFERENCES ReportEinstellungen (ReportName) ON DELETE CASCADE
);
