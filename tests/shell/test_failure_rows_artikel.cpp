// The failure table's rows of this area: one per window and writing action, read from the
// window's description.
#include "test_failure_table.h"

namespace tarvik::test {

QList<Fehlerzeile> zeilenArtikel()
{
    QList<Fehlerzeile> z;
    return z;
}

} // namespace tarvik::test
