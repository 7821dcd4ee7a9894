#pragma once

#include "printing/PrintContext.h"

#include <functional>

namespace tarvik::printing {

// A window that prints through the report paths. The shell sets `druckEinrichten` when it makes
// the window, so that every print job gets the main window's window area for its previews and
// the document store for its PDFs; tests set their own. Without it a job previews in a window
// of its own and files nothing.
class PrintingWindow {
public:
    virtual ~PrintingWindow() = default;

    std::function<void(PrintContext&)> druckEinrichten;

    // A print context for one job of `fenster`, set up as the shell wants it.
    PrintContext printContext(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* fenster) const
    {
        PrintContext ctx(session, db, dialogs);
        ctx.parent = fenster;
        if (druckEinrichten)
            druckEinrichten(ctx);
        return ctx;
    }
};

} // namespace tarvik::printing
