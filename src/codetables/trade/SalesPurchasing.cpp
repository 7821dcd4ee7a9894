#include "codetables/trade/Fields.h"
#include "codetables/trade/TradeWindows.h"

namespace tarvik::codetables {

using namespace trade;

namespace {

// The five sales and purchasing tables: name, description (except the delivery-date texts),
// lock; nothing depends on another table.
CodeTableDeclaration verkaufEinkauf(const QString& window, const QString& caption, const QString& keyLabel,
    const QString& nameLabel, const QString& table, const QString& keyColumn, const QString& range, int editKind,
    bool mitBeschreibung, bool beschreibungPflicht, bool logDetails)
{
    CodeTableDeclaration d;
    d.windowName = window;
    d.caption = caption;
    d.keyLabel = keyLabel;
    d.settings = einstellungen(table, keyColumn, range, editKind,
        editKind == 2 ? QStringLiteral("dbo.") + table : QString(), QStringLiteral("Fehler beim Speichern der ") + table,
        logDetails);
    // The name column is the key column without its "ID".
    d.fields.append(name(1, nameLabel, keyColumn.chopped(2)));
    if (mitBeschreibung)
        d.fields.append(beschreibung(2, QStringLiteral("Beschreibung:"), beschreibungPflicht));
    return d;
}

} // namespace

CodeTableWindow* frmLiefertermintexte(const services::frame::WindowContext& context)
{
    CodeTableDeclaration d = verkaufEinkauf(QStringLiteral("frmLiefertermintexte"), QStringLiteral("Liefertermintexte"),
        QStringLiteral("Liefertermintext:"), QStringLiteral("Liefertermintext:"), QStringLiteral("Liefertermintexte"),
        QStringLiteral("LiefertermintextID"), QStringLiteral("LiTe"), 2, false, false, true);
    d.settings.documentationConfirmedInCreate = false;
    // After the log writer's detailed box the failure is told; message 3/4 only when that row
    // could not be written.
    d.settings.failureMessageOnlyWithoutLog = true;
    return new CodeTableWindow(std::move(d), context);
}

CodeTableWindow* frmBestellarten(const services::frame::WindowContext& context)
{
    CodeTableDeclaration d = verkaufEinkauf(QStringLiteral("frmBestellarten"), QStringLiteral("Bestellarten"),
        QStringLiteral("Bestellart-ID:"), QStringLiteral("Bestellart:"), QStringLiteral("Bestellarten"),
        QStringLiteral("BestellartID"), QStringLiteral("beArt"), 2, true, true, true);
    auto* w = new CodeTableWindow(std::move(d), context);
    const std::pair<const char*, const char*> tips[] = {
        { "txtDaten(2)", " Beschreibung (max. 255 Zeichen) " },
        { "txtDaten(3)", " Zeigt das Datum der Sperre an " },
        { "txtStatus(0)", " Datum Anlage " },
        { "txtStatus(1)", " Datum Änderung " },
        { "txtStatus(2)", " Anlage-Anwender " },
        { "txtStatus(3)", " Letzter Änderungsanwender " },
        { "txtStatus(4)", " Letzter Änderungsgrund  " },
    };
    for (const auto& [control, tip] : tips) {
        if (QWidget* c = w->control(QString::fromUtf8(control)))
            c->setToolTip(QString::fromUtf8(tip));
    }
    return w;
}

CodeTableWindow* frmRechnungsarten(const services::frame::WindowContext& context)
{
    return new CodeTableWindow(verkaufEinkauf(QStringLiteral("frmRechnungsarten"), QStringLiteral("Rechnungsarten"),
                                   QStringLiteral("Rechnungsart-ID:"), QStringLiteral("Rechnungsart:"),
                                   QStringLiteral("Sammelrechnungsarten"), QStringLiteral("SammelrechnungsartID"),
                                   QStringLiteral("ReArt"), 36, true, false, false),
        context);
}

CodeTableWindow* frmVerkaufsgruppen(const services::frame::WindowContext& context)
{
    return new CodeTableWindow(verkaufEinkauf(QStringLiteral("frmVerkaufsgruppen"), QStringLiteral("Verkaufsgruppen"),
                                   QStringLiteral("Gruppe-ID:"), QStringLiteral("Gruppe:"), QStringLiteral("Verkaufsgruppen"),
                                   QStringLiteral("VerkaufsgruppeID"), QStringLiteral("VKGrp"), 36, true, false, false),
        context);
}

CodeTableWindow* frmVersandarten(const services::frame::WindowContext& context)
{
    return new CodeTableWindow(verkaufEinkauf(QStringLiteral("frmVersandarten"), QStringLiteral("Versandarten"),
                                   QStringLiteral("Versandart-ID:"), QStringLiteral("Versandart"), QStringLiteral("Versandarten"),
                                   QStringLiteral("VersandartID"), QStringLiteral("Versa"), 36, true, false, false),
        context);
}

} // namespace tarvik::codetables
