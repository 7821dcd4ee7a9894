#include "services/modVerschluesseln.h"

#include "core/Session.h"

#include <QDir>
#include <QSettings>
#include <stdexcept>

namespace tarvik::services::modVerschluesseln {

QString SchluesselDatei(const Session& session)
{
    return QDir(session.strProgrammPfad).filePath(QStringLiteral("Initialisierung/Tarvik.ini"));
}

QString Schluessel(const Session& session)
{
    const QSettings settings(SchluesselDatei(session), QSettings::IniFormat);
    const QString configured = settings.value(QStringLiteral("Verschluesselung/Schluessel")).toString();
    // Characters outside 1 to 127 could turn a character of the text into half of a surrogate
    // pair or into 0; they are left out of the key.
    QString key;
    for (const QChar c : configured)
        if (c.unicode() >= 1 && c.unicode() <= 0x7F)
            key.append(c);
    return key.isEmpty() ? kStandardSchluessel : key;
}

QString Verschluesseln(const QVariant& text, const QString& schluessel)
{
    if (text.isNull())
        return QString();
    const QString plain = text.toString();
    if (plain.isEmpty())
        return plain;
    if (schluessel.isEmpty())
        throw std::invalid_argument("The scrambling key is empty.");
    QString result = plain;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char16_t c = result.at(i).unicode();
        const char16_t k = schluessel.at(i % schluessel.size()).unicode();
        if (c != k)
            result[i] = QChar(char16_t(c ^ k));
    }
    return result;
}

QString Verschluesseln(const Session& session, const QVariant& text)
{
    return Verschluesseln(text, Schluessel(session));
}

} // namespace tarvik::services::modVerschluesseln
