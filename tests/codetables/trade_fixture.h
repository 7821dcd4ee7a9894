#pragma once

#include "CodeTableFixture.h"

#include "codetables/CodeTableWindow.h"
#include "codetables/Windows.h"

namespace tarvik::test {

// A trade code-table window, by its system name, as the menu registry makes it.
class TradeTest : public CodeTableTest {
protected:
    codetables::CodeTableWindow& open(const QString& name, bool anlegen, bool reasons = false)
    {
        codetables::CodeTableWindow* made = nullptr;
        for (const services::frame::WindowEntry& entry : codetables::windowsTrade()) {
            if (entry.name == name)
                made = static_cast<codetables::CodeTableWindow*>(entry.create(context()));
        }
        return show(made, name, anlegen, reasons);
    }
};

} // namespace tarvik::test
