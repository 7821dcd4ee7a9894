#pragma once

#include "CodeTableFixture.h"
#include "codetables/CodeTableWindow.h"
#include "codetables/Windows.h"

namespace tarvik::test {

// A trade code-table window, by its system name, made from its declaration as the menu makes it.
class TradeTest : public CodeTableTest {
protected:
    TradeTest() { mandantAnlegen(); } // the client company whose numbers the windows draw
    codetables::CodeTableWindow& open(const QString& name, bool anlegen, bool reasons = false)
    {
        return show(codetables::createWindow(name, context()), name, anlegen, reasons);
    }
};

} // namespace tarvik::test
