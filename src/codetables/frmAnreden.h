#pragma once

#include "codetables/CodeTableWindow.h"

namespace tarvik::codetables {

// The salutations (table Anreden): key AnredeID from the number range "anred", the salutation
// text, the lock with its date.
CodeTableDeclaration AnredenDeklaration();

} // namespace tarvik::codetables
