#pragma once

#include "services/search/SearchDialogs.h"
#include "ui/Dialogs.h"

// Dialogs and search for windows opened by a benchmark: nothing waits for a person, messages
// are dropped, questions answered No, choosers and searches cancelled.
struct StillDialogs : tarvik::ui::Dialogs {
    void message(const QString&, tarvik::ui::Icon, const QString&) override { }
    bool question(const QString&, tarvik::ui::Icon, const QString&, bool) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
};

struct StillSearch : tarvik::services::SearchDialogs {
    std::optional<QString> Suchen(const QString&, const QVariant&) override { return std::nullopt; }
    qint32 Aenderungsgrund() override { return 0; }
};
