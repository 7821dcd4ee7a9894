#pragma once

#include "core/Decimal.h"
#include "core/Session.h"
#include "printing/ReportCommands.h"
#include "printing/engine/PrinterOutput.h"
#include "sales/kasse/frmAuftragKasse.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "support/TestDatabase.h"

#include <memory>

namespace tarvik::test {

// One position as a person enters it at the cash desk: the article from the cash article list, the
// quantity, the price (none: the article's own), the VAT rate in per cent and the discount.
struct Kasseneingabe {
    const char* artikel;
    const char* menge;
    const char* preis;
    const char* prozent;
    const char* rabatt = "";
};

// The demo client company as `tabrix demo` makes it, logged in to site 1, and the cash desk
// driven on it as a person drives it. The demo's cash customer sells with the order type
// "Barverkauf", so a completed sale runs through to its printed invoice.
class DemoSale : public DbTest {
protected:
    DemoSale();

    sales::frmAuftragKasse& kasseOeffnen();
    // Enters `e` and clicks "Hinzufügen"; false (with the messages shown) when it was not taken.
    ::testing::AssertionResult hinzufuegen(const Kasseneingabe& e);
    // Function "3": the sale through the chain; returns the invoice written for it.
    std::pair<qint64, qint32> abschliessen();

    // The rate as it is typed into "Ust:", a percentage ("19"); the position row keeps the
    // fraction the document amounts read (0,19).
    static QString satzEingabe(const char* prozent);

    // The print paths of a window: nothing goes to a printer, the prints are counted and their
    // text kept, one entry a document (its pages' texts, one a line).
    template <typename W> void drucker(W& w);

    ui::TextBox* box(int i);
    QString meldung(qint32 nummer);
    qint64 zahlI(const QString& sql, const QVariantList& p = {});
    Decimal zahlD(const QString& sql, const QVariantList& p = {});
    void exec(const QString& sql, const QVariantList& p = {});

    Session session;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<sales::frmAuftragKasse> kasse;
    int gedruckt = 0;
    QStringList belege;
};

template <typename W> void DemoSale::drucker(W& w)
{
    w.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
    w.druckEinrichten = [this](printing::PrintContext& ctx) {
        ctx.drucken = [this](const printing::engine::Document& d, const printing::engine::PrintOptions&) {
            ++gedruckt;
            QStringList text;
            for (const printing::engine::Page& seite : d.pages)
                text += seite.texts();
            belege.append(text.join(u'\n'));
            return printing::engine::PrintOutcome::Printed;
        };
    };
}

} // namespace tarvik::test
