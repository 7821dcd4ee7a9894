#include "articles/Windows.h"

namespace tarvik::articles {

QList<services::frame::WindowEntry> windows()
{
    QList<services::frame::WindowEntry> list;
    return list;
}

} // namespace tarvik::articles
