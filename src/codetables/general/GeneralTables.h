#pragma once

#include "codetables/CodeTableWindow.h"

namespace tarvik::codetables {

// The general, partner and organisation tables that follow the code-table template without
// rules of their own: key from the number range, a name and a description (salutations:
// frmAnreden.h, order types: frmAuftragsarten.h, document texts: TextPicker.h).
CodeTableDeclaration AbteilungenDeklaration();
CodeTableDeclaration AenderungsgruendeDeklaration();
CodeTableDeclaration AnwendergruppenDeklaration();
CodeTableDeclaration PersonalgruppenDeklaration();
CodeTableDeclaration SperrgruendeDeklaration();
CodeTableDeclaration BranchenDeklaration();
CodeTableDeclaration VerbaendeDeklaration();
CodeTableDeclaration KundengruppenDeklaration();
CodeTableDeclaration LieferantengruppenDeklaration();

} // namespace tarvik::codetables
