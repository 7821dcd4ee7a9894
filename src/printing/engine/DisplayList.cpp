/*
 * Searches laid-out pages for items by control name and lists their texts in reading order.
 * Document::itemsOf asks one page after the other and joins the results, so page order and layout
 * order are both kept. The item pointers lead into the pages' own vectors and go stale once those
 * vectors change or the document is gone.
 */
#include "printing/engine/DisplayList.h"

#include <algorithm>

namespace tarvik::printing::engine {

std::vector<const Item*> Page::itemsOf(const QString& control) const
{
    std::vector<const Item*> out;
    for (const Item& item : items)
        if (item.control.compare(control, Qt::CaseInsensitive) == 0)
            out.push_back(&item);
    return out;
}

const Item* Page::find(const QString& control) const
{
    for (const Item& item : items)
        if (item.control.compare(control, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

QStringList Page::texts() const
{
    std::vector<const Item*> text;
    for (const Item& item : items)
        if (item.kind == ItemKind::Text && !item.text.isEmpty())
            text.push_back(&item);
    // Tops are compared exactly, so a text at 100.5 twips comes after one at 100 even if it stands
    // further left. Boxes with the same corner stay in layout order because the sort is stable.
    std::stable_sort(text.begin(), text.end(), [](const Item* a, const Item* b) {
        if (a->rect.top() != b->rect.top())
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const Item* item : text)
        out << item->text;
    return out;
}

std::vector<const Item*> Document::itemsOf(const QString& control) const
{
    std::vector<const Item*> out;
    for (const Page& page : pages) {
        const std::vector<const Item*> items = page.itemsOf(control);
        out.insert(out.end(), items.begin(), items.end());
    }
    return out;
}

} // namespace tarvik::printing::engine
