#pragma once

namespace tarvik {

// Lets the C allocator keep memory that large results (row sets of hundreds of thousands of
// rows, report layouts) gave back, instead of returning it to the system after every list
// and faulting it in again for the next one. Called once at the start of each program.
void tuneAllocator();

} // namespace tarvik
