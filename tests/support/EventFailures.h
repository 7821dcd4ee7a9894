#pragma once

#include <QStringList>

namespace tarvik::test {

// A failure that reaches the application's event delivery (ui::Application) is reported there
// as the program reports it, and fails the test that caused it, since a window's handler should
// have ended it in its own failure path; unless such a scope is open: a test of that last net
// itself, or one that drives every control of every window. The scope notes each failure's
// receiver as the log book names it ("cmdHinzufuegen aus: frmAuftrag").
class EreignisfehlerErlaubt {
public:
    EreignisfehlerErlaubt();
    ~EreignisfehlerErlaubt();
    EreignisfehlerErlaubt(const EreignisfehlerErlaubt&) = delete;
    EreignisfehlerErlaubt& operator=(const EreignisfehlerErlaubt&) = delete;

    // The failures met while the scope was open.
    const QStringList& gemeldet() const { return m_gemeldet; }

    // The scope open now, or null; what the test main's failure handling notes into.
    static EreignisfehlerErlaubt* aktiv();
    void notieren(const QString& funktion) { m_gemeldet.append(funktion); }

private:
    EreignisfehlerErlaubt* m_vorher;
    QStringList m_gemeldet;
};

} // namespace tarvik::test
