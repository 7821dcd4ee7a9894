-- The stored layout of existing databases follows the report designs (new databases take it
-- from the base rows): the dunning letter's page footer carries the client company's address,
-- contact and bank lines, as the invoice's does.
UPDATE ReportSektionen SET SectionsHeight = 630, SectionsVisible = 1
WHERE ReportName = 'rptVKMahnung' AND SectionName = 'SFuß' AND SectionsHeight = 0;
