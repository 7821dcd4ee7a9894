#pragma once

#include "CodeTableFixture.h"
#include "codetables/Windows.h"

namespace tarvik::test {

// A code-table window of the general group, made from its declaration as the menu makes it.
class GeneralTablesTest : public CodeTableTest {
protected:
    GeneralTablesTest() { mandantAnlegen(); } // the client company whose numbers the windows draw
    services::frame::MaintenanceWindow& open(const QString& name, bool anlegen, bool reasons = false)
    {
        return show(codetables::createWindow(name, context()), name, anlegen, reasons);
    }
};

} // namespace tarvik::test
