/*
 * Keeps settings as entries of one INI section and finds them whatever the case of their names.
 * Reading and removing first look up the spelling in the file, and writing removes the old entries
 * before it stores the new one. The typed readers build on value() and return the caller's
 * fallback when an entry is absent or unreadable.
 */
#include "shell/mainwindow/UserSettings.h"

#include "shell/login/LoginPresets.h"

#include <QSettings>
#include <cmath>

namespace tarvik::shell {

namespace {
const QString kSection = QStringLiteral("Settings");
} // namespace

UserSettings::UserSettings(const QString& file)
    : m_settings(file.isEmpty() ? std::make_unique<QSettings>(
                     QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvik"), QStringLiteral("Nubra"))
                                : std::make_unique<QSettings>(file, QSettings::IniFormat))
{
}

UserSettings::~UserSettings() = default;

QString UserSettings::storedName(const QString& name) const
{
    m_settings->beginGroup(kSection);
    const QStringList keys = m_settings->childKeys();
    // The group must be closed again, as the other methods give the full path with the section.
    m_settings->endGroup();
    for (const QString& k : keys)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return {};
}

std::optional<QVariant> UserSettings::value(const QString& name) const
{
    const QString stored = storedName(name);
    if (stored.isEmpty())
        return std::nullopt;
    return m_settings->value(kSection + u'/' + stored);
}

void UserSettings::setValue(const QString& name, const QVariant& value)
{
    // Clears other spellings first, so that "Width" does not end up beside an older "width".
    remove(name);
    m_settings->setValue(kSection + u'/' + name, value);
}

void UserSettings::remove(const QString& name)
{
    // The file may hold several spellings of one name; each pass removes one until none is found.
    for (QString stored = storedName(name); !stored.isEmpty(); stored = storedName(name))
        m_settings->remove(kSection + u'/' + stored);
}

qint32 UserSettings::whole(const QString& name, qint32 fallback) const
{
    const std::optional<QVariant> v = value(name);
    if (!v)
        return fallback;
    bool ok = false;
    const double d = v->toString().trimmed().toDouble(&ok);
    // Checked before the conversion, which is undefined for a double outside the range of qint32.
    if (!ok || !std::isfinite(d) || std::fabs(d) > 2147483647.0)
        return fallback;
    // In the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
    return qint32(std::nearbyint(d));
}

void UserSettings::setNumber(const QString& name, double value)
{
    // Stored with six significant digits: 1234567 becomes 1.23457e+06.
    setValue(name, QString::number(float(value)));
}

bool UserSettings::boolean(const QString& name, bool fallback) const
{
    const std::optional<QVariant> v = value(name);
    if (!v)
        return fallback;
    return login::readBoolean(v->toString()).value_or(fallback);
}

void UserSettings::setBoolean(const QString& name, bool value)
{
    setValue(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void UserSettings::sync()
{
    m_settings->sync();
}

QString UserSettings::fileName() const
{
    return m_settings->fileName();
}

} // namespace tarvik::shell
