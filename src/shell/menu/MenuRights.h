#pragma once

#include <QHash>
#include <QString>

namespace tarvik::shell {

// Which menu keys a person may use: one entry per menu row of the person (MenuePersonal),
// true when the row is enabled (AktiviertJN). A key without a row is not the person's.
// The menu build collects it from the rows it reads, so the rights the dispatcher checks are
// those of the menu the person sees.
class MenuRights {
public:
    void set(const QString& key, bool enabled) { m_enabled.insert(key, enabled); }
    bool isEnabled(const QString& key) const { return m_enabled.value(key, false); }
    bool hasRow(const QString& key) const { return m_enabled.contains(key); }
    bool isEmpty() const { return m_enabled.isEmpty(); }

private:
    QHash<QString, bool> m_enabled;
};

} // namespace tarvik::shell
