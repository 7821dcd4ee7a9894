#include "codetables/Windows.h"

namespace tarvik::codetables {

QList<services::frame::WindowEntry> windowsGoods()
{
    return {};
}

} // namespace tarvik::codetables
