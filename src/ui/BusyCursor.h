#pragma once

namespace tarvik::ui {

// Shows the wait cursor while long work runs; the previous cursor comes back when the guard
// ends, also on an exception. Guards may nest.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Ends the wait cursor before the guard goes (for example before a message box).
    void release();

private:
    bool m_active = true;
};

} // namespace tarvik::ui
