#include "codetables/trade/Fields.h"
#include "codetables/trade/TradeWindows.h"
#include "services/modLogbuch.h"

#include "services/modPflichtfelder.h"
#include "ui/Colors.h"
#include "ui/Dialogs.h"
#include "ui/TextBox.h"

namespace tarvik::codetables {

using namespace trade;

// --- windows with number rules and presets -------------------------------------------------------

TradeCodeTableWindow::TradeCodeTableWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context,
    QList<Zahlbereich> bereiche, QList<std::pair<QString, QString>> vorgaben, bool vorgabenBeimAnlegen,
    bool vorgabenBeimAnzeigen)
    : CodeTableWindow(std::move(declaration), context)
    , m_bereiche(std::move(bereiche))
    , m_vorgaben(std::move(vorgaben))
    , m_vorgabenBeimAnlegen(vorgabenBeimAnlegen)
    , m_vorgabenBeimAnzeigen(vorgabenBeimAnzeigen)
{
}

bool TradeCodeTableWindow::Pruefen(bool /*neu*/)
{
    for (const Zahlbereich& b : std::as_const(m_bereiche)) {
        auto* box = control<ui::TextBase>(b.control);
        if (!box)
            continue;
        const QString text = box->text().trimmed();
        if (text.isEmpty())
            continue;
        const std::optional<double> zahl = ui::TextBox::parseNumber(text);
        const bool gut = zahl && (b.minimumAllowed ? *zahl >= b.minimum : *zahl > b.minimum)
            && (b.maximum == 0 || *zahl < b.maximum);
        if (gut)
            continue;
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), b.meldung, ui::Icon::Critical);
        box->setBackColor(ui::mandatoryYellow());
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    return true;
}

void TradeCodeTableWindow::NachTabelleOeffnen(bool bolAnlegen)
{
    if (!bolAnlegen || !m_vorgabenBeimAnlegen)
        return;
    for (const auto& [name, text] : std::as_const(m_vorgaben)) {
        if (auto* box = control<ui::TextBase>(name))
            box->setText(text);
    }
}

void TradeCodeTableWindow::NachAnzeigen()
{
    if (!m_vorgabenBeimAnzeigen)
        return;
    for (const auto& [name, text] : std::as_const(m_vorgaben)) {
        if (auto* box = control<ui::TextBase>(name); box && box->text().isEmpty())
            box->setText(text);
    }
}

// --- the nine windows --------------------------------------------------------------------------

namespace {

CodeTableDeclaration deklaration(const QString& window, const QString& caption, const QString& keyLabel,
    services::frame::WindowSettings settings, QList<CodeField> fields, int lockDateLabelIndex = 4)
{
    CodeTableDeclaration d;
    d.windowName = window;
    d.caption = caption;
    d.keyLabel = keyLabel;
    d.settings = std::move(settings);
    d.fields = std::move(fields);
    d.lockDateLabelIndex = lockDateLabelIndex;
    return d;
}

// Purchase and revenue accounts: the same window but for their names.
CodeTableDeclaration konto(const QString& window, const QString& caption, const QString& table, const QString& keyColumn,
    const QString& nameColumn, const QString& nameLabel, const QString& range, const QString& logWord)
{
    QList<CodeField> fields { name(1, nameLabel, nameColumn), beschreibung(2) };
    const std::pair<const char*, const char*> konten[] = {
        { "KontoInland", "Konto (Inland):" },
        { "KontoEG", "Konto (EU):" },
        { "KontoAusland", "Konto (Ausland):" },
    };
    int index = 4;
    for (const auto& [column, label] : konten) {
        // Account numbers are checked as numbers but kept as texts.
        CodeField f = zahl(index, QString::fromUtf8(label), QString::fromUtf8(column), Storage::Text, index < 6);
        f.maxLength = 10;
        fields.append(f);
        ++index;
    }
    return deklaration(window, caption, nameLabel,
        einstellungen(table, keyColumn, range, 2, QStringLiteral("dbo.") + table,
            QStringLiteral("Fehler beim Speichern der ") + logWord, true),
        fields, 3);
}

} // namespace

CodeTableWindow* frmZahlungsbedingungen(const services::frame::WindowContext& context)
{
    CodeTableDeclaration d = deklaration(QStringLiteral("frmZahlungsbedingungen"), QStringLiteral("Zahlungsbedingungen"),
        QStringLiteral("Zahlungsbedingung-ID:"),
        einstellungen(QStringLiteral("Zahlungsbedingungen"), QStringLiteral("ZahlungsbedingungID"), QStringLiteral("Zahlb"),
            36, {}, QStringLiteral("Fehler beim Speichern der Zahlungsbedingungen"), false),
        {
            name(1, QStringLiteral("Zahlungsbedingung:"), QStringLiteral("Zahlungsbedingung")),
            beschreibung(2),
            zahl(4, QStringLiteral("Skonto-Tage:"), QStringLiteral("Skontotage"), Storage::Integer, false),
            zahl(5, QStringLiteral("Skonto 1:"), QStringLiteral("Skonto1"), Storage::Number, false),
            zahl(6, QStringLiteral("Skonto 2:"), QStringLiteral("Skonto2"), Storage::Number, false),
            zahl(7, QStringLiteral("Skonto 3:"), QStringLiteral("Skonto3"), Storage::Number, false),
        },
        3);
    QList<std::pair<QString, QString>> nullen;
    for (int i = 4; i <= 7; ++i)
        nullen.append({ QStringLiteral("txtDaten(%1)").arg(i), QStringLiteral("0") });
    return new TradeCodeTableWindow(std::move(d), context, {}, nullen, false, true);
}

CodeTableWindow* frmMahnstufen(const services::frame::WindowContext& context)
{
    CodeField tage = zahl(4, QStringLiteral("Mahntage:"), QStringLiteral("Mahntage"), Storage::Integer, false);
    tage.kind = CodeField::Kind::WholeNumber;
    tage.maximum = 365;
    tage.maxLength = 3;
    CodeField frist = tage;
    frist.index = 5;
    frist.label = QStringLiteral("Nachfrist:");
    frist.column = QStringLiteral("Nachfrist");
    CodeField gebuehr = zahl(6, QStringLiteral("Mahngebühren:"), QStringLiteral("Mahngebuehr"), Storage::Number, true);
    gebuehr.kind = CodeField::Kind::Currency;
    gebuehr.maxLength = 15;
    CodeTableDeclaration d = deklaration(QStringLiteral("frmMahnstufen"), QStringLiteral("Mahnstufen"),
        QStringLiteral("Mahnstufe-ID:"),
        einstellungen(QStringLiteral("Mahnstufen"), QStringLiteral("MahnstufeID"), QStringLiteral("Mahn"), 36, {},
            QStringLiteral("Fehler beim Speichern der Mahnstufen"), true),
        {
            name(1, QStringLiteral("Mahnstufe:"), QStringLiteral("Mahnstufe")),
            beschreibung(2, QStringLiteral("Text für Bericht:"), true, 500),
            tage,
            frist,
            gebuehr,
        },
        3);
    const QList<std::pair<QString, QString>> vorgaben {
        { QStringLiteral("txtDaten(4)"), QStringLiteral("0") },
        { QStringLiteral("txtDaten(5)"), QStringLiteral("0") },
        { QStringLiteral("txtDaten(6)"), QStringLiteral("0,00") },
    };
    return new TradeCodeTableWindow(std::move(d), context, {}, vorgaben, true, true);
}

CodeTableWindow* frmZahlungsarten(const services::frame::WindowContext& context)
{
    return new CodeTableWindow(deklaration(QStringLiteral("frmZahlungsarten"), QStringLiteral("Zahlungsarten"),
                                   QStringLiteral("Zahlungsart-ID:"),
                                   einstellungen(QStringLiteral("Zahlungsarten"), QStringLiteral("ZahlungsartID"),
                                       QStringLiteral("Zahlu"), 36, {}, QStringLiteral("Fehler beim Speichern der Zahlungsart"),
                                       false),
                                   { name(1, QStringLiteral("Zahlungsart:"), QStringLiteral("Zahlungsart")), beschreibung(2) }),
        context);
}

CodeTableWindow* frmWaehrungen(const services::frame::WindowContext& context)
{
    CodeTableDeclaration d = deklaration(QStringLiteral("frmWaehrungen"), QStringLiteral("Währungen"),
        QStringLiteral("Währungs-ID:"),
        einstellungen(QStringLiteral("Waehrungen"), QStringLiteral("WaehrungsID"), QStringLiteral("Waehr"), 36, {},
            QStringLiteral("Fehler beim Speichern der Waehrungen"), false),
        {
            name(2, QStringLiteral("Währung:"), QStringLiteral("Waehrung")),
            zahl(3, QStringLiteral("Standardumrechnung:"), QStringLiteral("StandardWaehrung"), Storage::Number, true),
            zahl(4, QStringLiteral("Umrechnungskurs:"), QStringLiteral("Umrechnungskurs"), Storage::Number, true),
            beschreibung(5),
        },
        1);
    // The lock date sits in txtDaten(1) in this window.
    d.lockDateIndex = 1;
    // Amounts are multiplied and divided by the two rates: zero is no rate.
    const qint32 meldung = 120;
    return new TradeCodeTableWindow(std::move(d), context,
        {
            { QStringLiteral("txtDaten(3)"), 0, false, 0, meldung },
            { QStringLiteral("txtDaten(4)"), 0, false, 0, meldung },
        });
}

CodeTableWindow* frmUST(const services::frame::WindowContext& context)
{
    CodeField ust = zahl(1, QStringLiteral("UST:"), QStringLiteral("ust"), Storage::Number, true);
    ust.kind = CodeField::Kind::Text;
    CodeTableDeclaration d = deklaration(QStringLiteral("frmUST"), QStringLiteral("Umsatzsteuer"), QStringLiteral("UST-ID:"),
        einstellungen(QStringLiteral("UST"), QStringLiteral("USTID"), QStringLiteral("UST"), 36, {},
            QStringLiteral("Fehler beim Speichern der Umsatzsteuer"), false),
        { ust, beschreibung(2) });
    // Prices are multiplied by the rate: it must be a percentage the tax office could mean.
    return new TradeCodeTableWindow(std::move(d), context,
        { { QStringLiteral("txtDaten(1)"), 0, true, 100, 121 } });
}

CodeTableWindow* frmEinkaufskonto(const services::frame::WindowContext& context)
{
    return new CodeTableWindow(konto(QStringLiteral("frmEinkaufskonto"), QStringLiteral("Einkaufskonten"),
                                   QStringLiteral("Einkaufskonto"), QStringLiteral("EinkaufskontoID"),
                                   QStringLiteral("Einkaufskonto"), QStringLiteral("Einkaufskonto:"), QStringLiteral("Einka"),
                                   QStringLiteral("Einkaufskonto")),
        context);
}

CodeTableWindow* frmErloeskonto(const services::frame::WindowContext& context)
{
    return new CodeTableWindow(konto(QStringLiteral("frmErloeskonto"), QStringLiteral("Erlöskonten"),
                                   QStringLiteral("Erloeskonten"), QStringLiteral("ErloeskontoID"), QStringLiteral("Erloeskonto"),
                                   QStringLiteral("Erlöskonto:"), QStringLiteral("Erloe"), QStringLiteral("Erloeskonto")),
        context);
}

CodeTableWindow* frmKostenarten(const services::frame::WindowContext& context)
{
    return new CodeTableWindow(
        deklaration(QStringLiteral("frmKostenarten"), QStringLiteral("Kostenarten"), QStringLiteral("Kostenart-ID:"),
            einstellungen(QStringLiteral("Kostenarten"), QStringLiteral("KostenartID"), QStringLiteral("koArt"), 36, {},
                QStringLiteral("Fehler beim Speichern der Kostenarten"), true),
            {
                name(1, QStringLiteral("Kostenart:"), QStringLiteral("Kostenart")),
                beschreibung(2),
                zahl(4, QStringLiteral("Konto-Nr. Einkauf:"), QStringLiteral("KontoNrEinkauf"), Storage::PlainText, true),
            },
            3),
        context);
}

CodeTableWindow* frmKostenstellen(const services::frame::WindowContext& context)
{
    return new CodeTableWindow(deklaration(QStringLiteral("frmKostenstellen"), QStringLiteral("Kostenstellen"),
                                   QStringLiteral("Kostenstelle:"),
                                   einstellungen(QStringLiteral("Kostenstellen"), QStringLiteral("KostenstelleID"),
                                       QStringLiteral("koSte"), 36, {}, QStringLiteral("Fehler beim Speichern der Kostenstellen"),
                                       true),
                                   { name(1, QStringLiteral("Kostenstelle:"), QStringLiteral("Kostenstelle")), beschreibung(2) }),
        context);
}

} // namespace tarvik::codetables
