#include "ui/Spaltenkopf.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace tarvik::ui {

// The header a person reads over a column whose caption is the name of the database column it
// shows ("Name1", "KundenID", "ZolltarifNr", "ChargeJN"); other captions stand as they are. A
// key column reads "Nr.", a column name's inner capitals become a German compound
// ("NaturalArtikel" → "Naturalartikel").
QString Spaltenkopf(const QString& caption, bool schluessel)
{
    static const QHash<QString, QString> texte {
        { QStringLiteral("Name1"), QStringLiteral("Name") },
        { QStringLiteral("Waehrung"), QStringLiteral("Währung") },
        { QStringLiteral("ArtikelbezKurz"), QStringLiteral("Bezeichnung") },
        { QStringLiteral("ArtikelBezKurz"), QStringLiteral("Bezeichnung") },
        { QStringLiteral("ArtikelbezLang"), QStringLiteral("Bezeichnung") },
        { QStringLiteral("BezeichnungKurz"), QStringLiteral("Bezeichnung") },
        { QStringLiteral("ArtikelNr"), QStringLiteral("Artikel-Nr.") },
        { QStringLiteral("Strasse"), QStringLiteral("Straße") },
        { QStringLiteral("PLZOrt"), QStringLiteral("PLZ / Ort") },
        { QStringLiteral("Namenszusatz"), QStringLiteral("Zusatz") },
        { QStringLiteral("Erloeskonto"), QStringLiteral("Erlöskonto") },
        { QStringLiteral("Stuecklistenart"), QStringLiteral("Stücklistenart") },
        { QStringLiteral("AnwenderName"), QStringLiteral("Anwender") },
        { QStringLiteral("ID"), QStringLiteral("Nr.") },
        { QStringLiteral("UST"), QStringLiteral("USt.") },
    };
    if (const auto it = texte.constFind(caption); it != texte.constEnd())
        return it.value();
    static const QRegularExpression spaltenname(QStringLiteral("^([A-Za-z]+?)(ID|Nr|JN)?$"));
    const QRegularExpressionMatch m = spaltenname.match(caption);
    if (!m.hasMatch() || caption.size() < 3)
        return caption;
    const QString stamm = m.captured(1);
    const QString endung = m.captured(2);
    const bool binnenmajuskel = std::any_of(stamm.begin() + 1, stamm.end(), [](QChar c) { return c.isUpper(); });
    if (!binnenmajuskel && endung.isEmpty())
        return caption; // a plain word ("Bezeichnung") or an abbreviation ("PLZ")
    // Words glued to each other become one German compound: a capital after a small letter is
    // made small ("NaturalArtikel" → "Naturalartikel"); an abbreviation before a word stays and
    // is joined with a hyphen ("GGVSVerpackung" → "GGVS-Verpackung").
    QString text;
    for (qsizetype i = 0; i < stamm.size(); ++i) {
        const QChar c = stamm.at(i);
        const bool nachKlein = i > 0 && stamm.at(i - 1).isLower();
        const bool wortNachKuerzel
            = i > 1 && c.isUpper() && stamm.at(i - 1).isUpper() && i + 1 < stamm.size() && stamm.at(i + 1).isLower();
        if (wortNachKuerzel) {
            text.append(u'-');
            text.append(c);
        } else {
            text.append(nachKlein && c.isUpper() ? c.toLower() : c);
        }
    }
    if (endung == QLatin1String("JN"))
        return text;
    if (!endung.isEmpty())
        return schluessel ? text + QStringLiteral("-Nr.") : text;
    return text;
}

} // namespace tarvik::ui
