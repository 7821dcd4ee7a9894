#pragma once

#include <QString>

namespace tarvik::articles::modGefahrgutSatz {

// What the dangerous-goods line is made of: the cells of the chosen classification and the
// number of the chosen special provision.
struct Teile {
    QString unNr;
    QString beschreibung;
    QString klasse;
    QString verpackungsgruppe;
    bool sondervorschriftGewaehlt = false;
    QString sondervorschriftNr;
    QString verpackungsart;
};

// The line for the transport papers: "UN 1824 Natriumhydroxidlösung, 8, II, (SONDERVORSCHRIFT
// 223), 3H1". Without a UN number the description is left out too and the line begins with
// ", " when a class follows. The provision part reads ", (SONDERVORSCHRIFT " in a German session
// (language "D" or "DE") and ", (Special provision " in any other.
QString SatzaufbauErstellen(const Teile& teile, const QString& sprache);

} // namespace tarvik::articles::modGefahrgutSatz
