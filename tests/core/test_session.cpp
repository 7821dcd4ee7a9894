#include "core/PasswordHash.h"
#include "core/Session.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tarvik;

namespace {

// A session after the log-in of "emuster" (client 1, person 2, log-in 7), its hash kept.
Session angemeldet(const QString& kennwortHash)
{
    Session s;
    s.lngMandant = 1;
    s.lngPersonalID = 2;
    s.lngLoginNr = 7;
    s.strAnwender = QStringLiteral("emuster");
    s.anmeldungMerken(kennwortHash);
    return s;
}

} // namespace

// The session's kept log-in opens for its own name and password only, with letter case
// distinguished, and only while the session's log-in is the one it was kept for: a later log-in
// in the same session (another client company, person, log-in number or name) is not let in with
// the earlier one's password, and a session that kept nothing lets nobody in.
TEST(SessionLogIn, OpensOnlyForTheLogInItWasKeptFor)
{
    const QString kennwort = QStringLiteral("Geheim-1");
    const QString hash = PasswordHash::hash(kennwort);
    struct Case {
        const char* name;
        std::function<void(Session&)> meanwhile;
        QString user;
        QString password;
        bool opens;
    };
    const Case cases[] = {
        { "the session's own log-in", [](Session&) {}, QStringLiteral("emuster"), kennwort, true },
        { "wrong password", [](Session&) {}, QStringLiteral("emuster"), QStringLiteral("Geheim-2"), false },
        { "password in other letter case", [](Session&) {}, QStringLiteral("emuster"), QStringLiteral("geheim-1"), false },
        { "empty password", [](Session&) {}, QStringLiteral("emuster"), QString(), false },
        { "name in other letter case", [](Session&) {}, QStringLiteral("EMuster"), kennwort, false },
        { "another person's name", [](Session&) {}, QStringLiteral("admin"), kennwort, false },
        { "another client company since", [](Session& s) { s.lngMandant = 2; }, QStringLiteral("emuster"), kennwort, false },
        { "another person since", [](Session& s) { s.lngPersonalID = 3; }, QStringLiteral("emuster"), kennwort, false },
        { "another log-in number since", [](Session& s) { s.lngLoginNr = 8; }, QStringLiteral("emuster"), kennwort, false },
        { "another log-in name since", [](Session& s) { s.strAnwender = QStringLiteral("admin"); }, QStringLiteral("admin"),
            kennwort, false },
        { "logged out since", [](Session& s) { s.strAnwender.clear(); }, QString(), kennwort, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s = angemeldet(hash);
        c.meanwhile(s);
        EXPECT_EQ(s.anmeldungPruefen(c.user, c.password), c.opens);
    }
    SCOPED_TRACE("nothing kept");
    Session ohne;
    ohne.lngMandant = 1;
    ohne.lngPersonalID = 2;
    ohne.lngLoginNr = 7;
    ohne.strAnwender = QStringLiteral("emuster");
    EXPECT_FALSE(ohne.anmeldungPruefen(QStringLiteral("emuster"), kennwort));
}
