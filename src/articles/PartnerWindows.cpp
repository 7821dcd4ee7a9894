/*
 * Lists the four partner article windows for the registry, pairing each system name with a
 * function that builds the window from a WindowContext.
 */
#include "articles/PartnerWindows.h"

#include "articles/frmGebinde.h"
#include "articles/frmKundenartikelstamm.h"
#include "articles/frmLieferantenartikelstamm.h"
#include "articles/frmPreislisten.h"

namespace tarvik::articles {

QList<services::frame::WindowEntry> partnerArticleWindows()
{
    using services::frame::WindowContext;
    // Nothing is created here: a window comes into being when its entry's function is called.
    return {
        { QStringLiteral("frmLieferantenartikelstamm"),
            [](const WindowContext& c) { return new frmLieferantenartikelstamm(c); } },
        { QStringLiteral("frmKundenartikelstamm"), [](const WindowContext& c) { return new frmKundenartikelstamm(c); } },
        { QStringLiteral("frmPreislisten"), [](const WindowContext& c) { return new frmPreislisten(c); } },
        { QStringLiteral("frmGebinde"), [](const WindowContext& c) { return new frmGebinde(c); } },
    };
}

} // namespace tarvik::articles
