#pragma once

#include "core/Session.h"
#include "services/modVerschluesseln.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvik::test {

// A program folder of its own with the key of stored passwords (Initialisierung/Tarvik.key),
// made the first time a test stores or reads such a password; the session's program folder
// points at it unless the test has one already.
class PasswordKey {
public:
    explicit PasswordKey(Session& session)
    {
        if (session.strProgrammPfad.isEmpty())
            session.strProgrammPfad = m_folder.path();
        QString fehler;
        EXPECT_TRUE(services::modVerschluesseln::SchluesselAnlegen(session.strProgrammPfad, &fehler)) << fehler.toStdString();
    }

private:
    QTemporaryDir m_folder;
};

} // namespace tarvik::test
