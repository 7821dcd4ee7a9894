#pragma once

#include "core/Decimal.h"

#include <QString>

namespace tarvik::test {

// A decimal written in the test as C text ("12.50").
inline Decimal dez(const char* text)
{
    return *Decimal::parseC(QString::fromLatin1(text));
}

} // namespace tarvik::test
