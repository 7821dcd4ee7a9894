#include "codetables/Windows.h"

namespace tarvik::codetables {

QList<services::frame::WindowEntry> windowsTrade()
{
    return {};
}

} // namespace tarvik::codetables
