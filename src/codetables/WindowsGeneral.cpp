#include "codetables/Windows.h"

namespace tarvik::codetables {

QList<services::frame::WindowEntry> windowsGeneral()
{
    return {};
}

} // namespace tarvik::codetables
