// The address of the partner chosen in the customer, supplier and prospect lists of the document
// windows, read from the demo company's partners by the lists' cell names: the name with its
// suffix, the street, an empty line, postcode and town.
#include "db/RowSet.h"
#include "partners/common/Anschrift.h"
#include "services/lookup/LookupKeys.h"
#include "services/modComboboxen.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"
#include "ui/WorkingWindow.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

// Holds the scripted dialogs that the window and one of the two fillers need; the partner ids come
// from the demo fixture.
class PartnerAddress : public DemoTest {
protected:
    ScriptedDialogs dialogs;
};

TEST_F(PartnerAddress, TheChosenPartnersAddressFromItsListsCells)
{
    dialogs.forbidMessages();
    // The key names the lookup to fill and target the combo it fills; they can differ, as with
    // "mod_EK_BestellungLieferanten" and "cmbLieferanten". secondFiller picks which of the two
    // fill functions serves the key.
    struct Case {
        const char* key;
        bool secondFiller;
        const char* target;
        const char* table;
        const char* idColumn;
        QVariant id;
    } cases[] = {
        { "zrp_mod_VK_AuftragKunden", false, "cmbKunden", "Kunden", "KundenID", kunde },
        { "mod_EK_BestellungLieferanten", false, "cmbLieferanten", "Lieferanten", "LieferantID", lieferant },
        { "cmbInteressenten", true, "cmbInteressenten", "Interessenten", "InteressentenID", interessent },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        // A fresh window for each case keeps the lists apart. The combo must exist under its
        // target name before the fill, because the fillers are given the window and the key, not
        // the box.
        ui::WorkingWindow w(QStringLiteral("frmAnschrift"), session, dialogs);
        auto* partner = ui::makeControl<ui::LookupCombo>(&w, QString::fromLatin1(c.target));
        EXPECT_EQ(partners::Anschrift(*partner), QString()) << "no partner chosen, no address";
        const QString procedure = services::lookup::find(db(), key)->procedures.first();
        if (c.secondFiller)
            services::modComboFoxen2::ComboboxFuellen(
                session, db(), w, key, procedure, QStringLiteral("1"), false, QStringLiteral("Verkauf"), QStringLiteral("DE"));
        else
            services::modComboboxen::ComboboxFuellen(session, db(), dialogs, w, key, procedure, QStringLiteral("1"), false);
        // Set after the fill, since a value can select a row only once the list has it; the ASSERT
        // stops the case if the partner is not listed.
        partner->setValue(c.id);
        ASSERT_TRUE(partner->hasValue());

        // The expected address comes from the partner's table, not from the list. Table and column
        // names are inserted as text, the id is bound.
        const db::RowSet rs = db().query(QStringLiteral("SELECT Name1, Namenszusatz, Strasse, PLZ, ORT FROM %1 WHERE Mandant = 1 "
                                                        "AND %2 = ?")
                                             .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.idColumn)),
            { c.id });
        ASSERT_EQ(rs.size(), 1);
        const db::Row r = rs.first();
        // A suffix of blanks counts as none. "Muster" with "GmbH" gives "Muster GmbH"; with an
        // empty suffix it stays "Muster", without a trailing space.
        const QString zusatz = r.text(QStringLiteral("Namenszusatz")).trimmed();
        const QString name = r.text(QStringLiteral("Name1")) + (zusatz.isEmpty() ? QString() : u' ' + zusatz);
        const QString strasse = r.text(QStringLiteral("Strasse"));
        ASSERT_FALSE(strasse.isEmpty()) << "the demo partner has a street";
        const QString ort = r.text(QStringLiteral("PLZ")) + u' ' + r.text(QStringLiteral("ORT"));
        // Two breaks in a row make the empty line: name, street, nothing, then postcode and town.
        EXPECT_EQ(partners::Anschrift(*partner), name + u'\n' + strasse + u'\n' + u'\n' + ort);
        // The given separator replaces the line feed at all three places, so the empty line
        // becomes "\r\n\r\n".
        EXPECT_EQ(partners::Anschrift(*partner, QStringLiteral("\r\n")),
            name + QStringLiteral("\r\n") + strasse + QStringLiteral("\r\n\r\n") + ort);
    }
}

} // namespace
} // namespace tarvik::test
