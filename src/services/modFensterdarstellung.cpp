#include "services/modFensterdarstellung.h"

#include "core/Session.h"
#include "ui/Controls.h"

namespace tarvik::services::modFensterdarstellung {

void FensterZentrieren(Session& s, QWidget& window, bool flag)
{
    SteuerelementeGestalten(s, window);
    NavigationsknoepfeEinrichten(window, flag);
}

void SteuerelementeGestalten(Session&, QWidget&) {}

void NavigationsknoepfeEinrichten(QWidget& window, bool visible)
{
    for (int i = 0; i < 4; ++i) {
        if (QWidget* b = ui::findControl(&window, QStringLiteral("cmdNav"), i))
            b->setVisible(visible);
    }
}

void BerichtFensterAnordnen(QWidget&) {}

} // namespace tarvik::services::modFensterdarstellung
