-- Captions of labels, buttons, check boxes, option buttons and frames per window and control.
-- Feldname is the control's name, followed by "(", the index and ")" for a member of a control
-- array ("lblDaten(3)"). The caption capture writes the German design text into DE.
CREATE TABLE LabelUebersetzung (
    FormularName VARCHAR(100) NOT NULL,
    Feldname VARCHAR(100) NOT NULL,
    DE VARCHAR(500),
    GB VARCHAR(500),
    GR VARCHAR(500),
    UN VARCHAR(500),
    ES VARCHAR(500),
    IT VARCHAR(500),
    FR VARCHAR(500),
    RU VARCHAR(500),
    CH VARCHAR(500),
    JP VARCHAR(500),
    KR VARCHAR(500),
    TR VARCHAR(500),
    BG VARCHAR(500),
    PL VARCHAR(500),
    AR VARCHAR(500),
    KO VARCHAR(500),
    AU VARCHAR(500),
    BR VARCHAR(500),
    BD VARCHAR(500),
    DK VARCHAR(500),
    BA VARCHAR(500),
    BB VARCHAR(500),
    NL VARCHAR(500),
    PRIMARY KEY (FormularName, Feldname)
);
