#pragma once

#include "codetables/CodeTableWindow.h"

namespace tarvik::codetables {

// The salutations (table Anreden): key AnredeID from the number range "anred", the salutation
// text, the lock with its date; a code-table window from its declaration like the others.
CodeTableDeclaration AnredenDeklaration();
CodeTableWindow* frmAnreden(const services::frame::WindowContext& context);

} // namespace tarvik::codetables
