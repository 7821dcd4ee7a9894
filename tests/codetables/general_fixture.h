#pragma once

#include "CodeTableFixture.h"

#include "codetables/Windows.h"

namespace tarvik::test {

// A code-table window of the general group, made through the group's window list as the menu
// makes it.
class GeneralTablesTest : public CodeTableTest {
protected:
    services::frame::MaintenanceWindow& open(const QString& name, bool anlegen, bool reasons = false)
    {
        services::frame::MaintenanceWindow* made = nullptr;
        for (const services::frame::WindowEntry& entry : codetables::windowsGeneral()) {
            if (entry.name == name)
                made = entry.create(context());
        }
        return show(made, name, anlegen, reasons);
    }
};

} // namespace tarvik::test
