#pragma once

#include "services/frame/WindowContext.h"

#include <QList>

namespace tarvik::articles {

// The windows of supplier articles, customer articles, price lists and containers, by their
// system names, for the window registry. frmLieferantenartikelstamm and frmKundenartikelstamm
// are services::frame::Besitzerfenster: the supplier and customer windows open them on their
// partner through the registry.
QList<services::frame::WindowEntry> partnerArticleWindows();

} // namespace tarvik::articles
