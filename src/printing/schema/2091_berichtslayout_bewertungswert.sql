-- The stored layout of existing databases follows the report designs (new databases take it
-- from the base rows): the stocktaking valuation lists print each line's value below its
-- valuation price and the total value in the report footer, which the sections make room for.
UPDATE ReportSektionen SET SectionsHeight = 860
WHERE ReportName = 'rptLGInventurBewertung' AND SectionName = 'Detail' AND SectionsHeight = 780;
UPDATE ReportSektionen SET SectionsHeight = 420
WHERE ReportName = 'rptLGInventurBewertung' AND SectionName = 'BFuß' AND SectionsHeight = 0;
UPDATE ReportSektionen SET SectionsHeight = 420
WHERE ReportName = 'rptLGInventurBewertungDetail' AND SectionName = 'BFuß' AND SectionsHeight = 90;
