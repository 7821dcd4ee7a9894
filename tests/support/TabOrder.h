#pragma once

#include <string>

namespace tarvik::services::frame {
class MaintenanceWindow;
}

namespace tarvik::test {

// How strictly a window's opening focus and Tab order are checked.
struct TabOrderRules {
    bool firstFieldOnTab = false; // the first focus lies on the shown tab (not in a head above it)
    int tabPresses = 1; // Tab presses allowed before a field of the shown tab is reached
};

// Shows the opened window and checks with GoogleTest that the focus starts in an enabled,
// unlocked input box (never the lock date nor below the data), that Tab from there leads to a
// field of the shown tab (of the data area without tabs) before the audit boxes, the function box
// and the navigation, and that along the whole Tab order nothing of the shown tab comes after them.
void expectFocusAndTabOrder(services::frame::MaintenanceWindow& window, const std::string& where, TabOrderRules rules);

} // namespace tarvik::test
