#include "codetables/frmAnreden.h"

namespace tarvik::codetables {

using services::frame::Empty;
using services::frame::KeyBinding;
using services::frame::Storage;

CodeTableDeclaration AnredenDeklaration()
{
    CodeTableDeclaration d;
    d.windowName = QStringLiteral("frmAnreden");
    d.caption = QStringLiteral("Anreden");
    d.keyLabel = QStringLiteral("Anrede-ID:");
    d.settings.table = QStringLiteral("Anreden");
    d.settings.key = { QStringLiteral("AnredeID"), QStringLiteral("txtDaten(0)"), QStringLiteral("anred"), KeyBinding::Mode::NumberRange };
    d.settings.editKind = 2;
    d.settings.searchKey = QStringLiteral("dbo.Anreden");
    d.settings.logEntry = QStringLiteral("Fehler beim Speichern der Anreden");
    d.settings.logDetails = true;
    // In create mode the documentation reports only a failure.
    d.settings.documentationConfirmedInCreate = false;

    CodeField anrede;
    anrede.index = 1;
    anrede.label = QStringLiteral("Anrede:");
    anrede.column = QStringLiteral("Anrede");
    anrede.storage = Storage::Text;
    anrede.empty = Empty::Null;
    anrede.mandatory = true;
    d.fields = { anrede };
    return d;
}

CodeTableWindow* frmAnreden(const services::frame::WindowContext& context)
{
    return new CodeTableWindow(AnredenDeklaration(), context);
}

} // namespace tarvik::codetables
