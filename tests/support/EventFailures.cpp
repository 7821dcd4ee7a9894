/*
 * Keeps the innermost open scope in one global pointer; each scope restores its predecessor, so
 * scopes must close in reverse order.
 */
#include "support/EventFailures.h"

namespace tarvik::test {

namespace {
EreignisfehlerErlaubt* g_aktiv = nullptr;
}

EreignisfehlerErlaubt::EreignisfehlerErlaubt()
    : m_vorher(g_aktiv)
{
    g_aktiv = this;
}

EreignisfehlerErlaubt::~EreignisfehlerErlaubt()
{
    g_aktiv = m_vorher;
}

EreignisfehlerErlaubt* EreignisfehlerErlaubt::aktiv()
{
    return g_aktiv;
}

} // namespace tarvik::test
