/*
 * Turns each goods window name into a registry entry that holds its own copy of the name and makes
 * the window when called.
 */
#include "codetables/Windows.h"
#include "codetables/goods/GoodsWindows.h"

namespace tarvik::codetables {

QList<services::frame::WindowEntry> windowsGoods()
{
    QList<services::frame::WindowEntry> list;
    for (const QString& name : goodsWindowNames())
        list.append({ name, [name](const services::frame::WindowContext& c) { return createGoodsWindow(name, c); } });
    return list;
}

} // namespace tarvik::codetables
