#pragma once

#include "codetables/CodeTableWindow.h"

namespace tarvik::articles {

// Work plans: named work steps with a cost centre, three durations in minutes, persons and
// extra costs, which the work steps of a bill of materials name.
codetables::CodeTableDeclaration frmArbeitsplaeneDeklaration();
services::frame::MaintenanceWindow* frmArbeitsplaene(const services::frame::WindowContext& context);

} // namespace tarvik::articles
