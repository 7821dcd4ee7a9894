#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QSettings;

namespace tarvik::shell {

// The per-user settings of the program, section "Settings" (window placement, navigation window
// and its width, ...). Value names are compared without regard to letter case: "Mainleft" and
// "MainLeft" are one value, and writing a value replaces it under whatever spelling it had.
class UserSettings {
public:
    // `file` names an INI file; empty: the per-user settings of the program (application title
    // "Nubra").
    explicit UserSettings(const QString& file = {});
    ~UserSettings();
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    std::optional<QVariant> value(const QString& name) const;
    void setValue(const QString& name, const QVariant& value);
    void remove(const QString& name);

    // A number as the old program kept positions: written as the text of a single-precision
    // number, read back as a whole number (rounded). The default when the value is absent or
    // not a number.
    qint32 whole(const QString& name, qint32 fallback) const;
    void setNumber(const QString& name, double value);
    // A Boolean written as "True"/"False"; the default when absent or unreadable.
    bool boolean(const QString& name, bool fallback) const;
    void setBoolean(const QString& name, bool value);

    void sync();
    QString fileName() const;

private:
    QString storedName(const QString& name) const; // the spelling the file uses, empty when absent

    std::unique_ptr<QSettings> m_settings;
};

} // namespace tarvik::shell
