// What the fields of the work-plan, batch-key and classification windows store: each window
// saved once with its optional fields left empty, and once with every field filled and shown
// again from the saved row.
#include "articles/Windows.h"
#include "codetables/CodeTableFixture.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// What a field left empty stores.
enum class Empty {
    Null, // no value
    EmptyText, // the empty text ""
    False, // an unticked flag
    Refused, // mandatory: the save refuses an empty field
};

// How the stored value is compared: texts as written, numbers by their value (NUMERIC reads
// back as "12.50" on one engine and 12.5 on the other), flags as flags.
enum class As { Text, Number, Flag };

struct Field {
    const char* control;
    const char* column;
    Empty empty;
    const char* typed; // typed into the box; a combo's id; "1" ticks a check box
    As as;
    const char* stored; // what the column holds after the save
    const char* shown; // what the control shows when the saved row is shown again
};

struct Window {
    const char* window;
    const char* table;
    const char* keyColumn;
    QList<std::pair<const char*, const char*>> mandatory; // what makes a row with empty fields savable
    QList<Field> fields;
};

void PrintTo(const Window& w, std::ostream* os)
{
    *os << w.window;
}

const QList<Window>& windows()
{
    using enum Empty;
    static const QList<Window> all {
        { "frmArbeitsplaene", "Arbeitsplaene", "ArbeitsplanID",
            { { "txtDaten(1)", "Mischen" }, { "cmbKostenstelle", "900" }, { "txtDaten(8)", "12,50" } },
            {
                { "txtDaten(1)", "Arbeitsplan", Refused, "Mischen 'Charge' ä", As::Text, "Mischen 'Charge' ä",
                    "Mischen 'Charge' ä" },
                { "txtDaten(2)", "Beschreibung", Null, "Zeile 1\nZeile 2", As::Text, "Zeile 1\nZeile 2", "Zeile 1\nZeile 2" },
                { "cmbKostenstelle", "KostenstelleID", Refused, "900", As::Number, "900", "900" },
                { "txtDaten(4)", "DauerVorbereitung", Null, "1,5", As::Number, "1.5", "1,5" },
                { "txtDaten(5)", "DauerNachEnde", Null, "2", As::Number, "2", "2" },
                { "txtDaten(6)", "DauerGesamt", Null, "33,25", As::Number, "33.25", "33,25" },
                { "txtDaten(7)", "AnzahlPersonen", Null, "3", As::Number, "3", "3" },
                { "txtDaten(8)", "ZusatzKosten", Refused, "1.234,56", As::Number, "1234.56", "1234,56" },
            } },
        { "frmChargenschluessel", "Chargenschluessel", "ChargeID",
            { { "txtDaten(1)", "Standard" }, { "txtDaten(4)", "100" }, { "txtDaten(5)", "999999" } },
            {
                { "txtDaten(1)", "Charge", Refused, "Jahr-Monat", As::Text, "Jahr-Monat", "Jahr-Monat" },
                { "txtDaten(2)", "Beschreibung", EmptyText, "für Wareneingänge", As::Text, "für Wareneingänge",
                    "für Wareneingänge" },
                { "txtDaten(4)", "WertVon", Refused, "100", As::Number, "100", "100" },
                { "txtDaten(5)", "WertBis", Refused, "9999999999", As::Number, "9999999999", "9999999999" },
                { "txtDaten(6)", "Trennzeichen", Null, "/", As::Text, "/", "/" },
                { "chkJahrJN", "JahrJN", False, "1", As::Flag, "1", "1" },
                { "chkMonatJN", "MonatJN", False, "1", As::Flag, "1", "1" },
            } },
        { "frmGGVSKlassifizierung", "GGVS", "GGVSID", { { "txtDaten(2)", "Ammoniak" }, { "txtDaten(4)", "1005" } },
            {
                { "txtDaten(2)", "Beschreibung", Refused, "Ammoniak, wasserfrei", As::Text, "Ammoniak, wasserfrei",
                    "Ammoniak, wasserfrei" },
                { "txtDaten(4)", "UnNr", Refused, "0004", As::Text, "0004", "0004" },
                { "txtDaten(5)", "Gefahrstoffklasse", EmptyText, "2.3", As::Text, "2.3", "2.3" },
                { "txtDaten(6)", "Befoerderungskategorie", Null, "01", As::Text, "01", "01" },
                { "cmbVerpackungID", "GGVSVerpackungID", Null, "900", As::Number, "900", "900" },
                { "txtDaten(7)", "Gefahrgutklasse", Null, "2", As::Text, "2", "2" },
                { "txtDaten(8)", "Verpackungsgruppe", Null, "II", As::Text, "II", "II" },
                { "txtDaten(9)", "Verpackungsart", Null, "Druckgasflasche", As::Text, "Druckgasflasche", "Druckgasflasche" },
                { "cmbSondervorschriftID", "SondervorschriftID", Null, "900", As::Number, "900", "900" },
                { "txtDaten(10)", "PapiereInformation", Null, "UN 1005 'AMMONIAK'\nTunnel C/D", As::Text,
                    "UN 1005 'AMMONIAK'\nTunnel C/D", "UN 1005 'AMMONIAK'\nTunnel C/D" },
            } },
    };
    return all;
}

class MasterWindowFields : public test::CodeTableTest, public ::testing::WithParamInterface<Window> {
protected:
    MasterWindowFields() { mandantAnlegen(); } // the client company whose numbers the windows draw
    void SetUp() override
    {
        exec(QStringLiteral("INSERT INTO Kostenstellen (Mandant, KostenstelleID, Kostenstelle) VALUES (1, 900, 'Fertigung')"));
        exec(QStringLiteral("INSERT INTO GGVSVerpackungen (Mandant, GGVSVerpackungID, GGVSVerpackung) VALUES (1, 900, 'Fass')"));
        exec(QStringLiteral("INSERT INTO Sondervorschriften (Mandant, SondervorschriftID, VorschriftNr, Beschreibung) "
                            "VALUES (1, 900, '23', 'x')"));
    }

    void open(const Window& w, bool anlegen)
    {
        for (const services::frame::WindowEntry& entry : articles::windows())
            if (entry.name == q(w.window)) {
                show(entry.create(context()), entry.name, anlegen);
                return;
            }
        FAIL() << "no window " << w.window;
    }
    // Types `value`, chooses the combo row or ticks the check box.
    void enter(const QString& control, const QString& value)
    {
        if (ui::CheckBox* c = check(control))
            c->setValue(value.toInt());
        else
            set(control, value);
    }
    QString shown(const QString& control)
    {
        if (ui::CheckBox* c = check(control))
            return QString::number(c->value());
        if (ui::LookupCombo* c = combo(control))
            return c->value();
        return text(control);
    }
    // Saves the window's row and returns it as stored (a row set of one row).
    db::RowSet save(const Window& w)
    {
        shownMessages();
        function(QStringLiteral("1"));
        EXPECT_EQ(shownMessages(), QStringList { info(0) }) << w.window;
        const db::RowSet rows = db().query(QStringLiteral("SELECT * FROM ") + q(w.table) + QStringLiteral(" WHERE Mandant = 1"));
        if (rows.size() != 1)
            throw std::runtime_error(std::string(w.window) + ": the row was not saved");
        return rows;
    }
};

bool holds(const QVariant& v, As as, const QString& expected)
{
    if (db::values::isNull(v))
        return false;
    switch (as) {
    case As::Text:
        return db::values::text(v) == expected;
    case As::Number:
        return db::values::text(v).toDouble() == expected.toDouble();
    case As::Flag:
        return db::values::boolean(v) == (expected == u"1");
    }
    return false;
}

} // namespace

// The optional fields left empty store Null, "" or False as the table says; the mandatory ones
// make a save with them empty refused.
TEST_P(MasterWindowFields, EmptyFieldsStoreWhatTheTableSays)
{
    const Window& w = GetParam();
    for (const Field& f : w.fields) {
        if (f.empty != Empty::Refused)
            continue;
        SCOPED_TRACE(f.column);
        open(w, true);
        for (const auto& [control, value] : w.mandatory)
            if (q(control) != q(f.control))
                set(q(control), q(value));
        shownMessages();
        function(QStringLiteral("1"));
        const QStringList messages = shownMessages();
        EXPECT_FALSE(messages.contains(info(0))) << f.column << " was saved empty";
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + q(w.table)).toLongLong(), 0);
    }

    open(w, true);
    for (const auto& [control, value] : w.mandatory)
        set(q(control), q(value));
    const db::RowSet saved = save(w);
    const db::Row r = saved.first();
    EXPECT_TRUE(r.isNull(QStringLiteral("DatumSperre")));
    for (const Field& f : w.fields) {
        const QVariant v = r.value(q(f.column));
        switch (f.empty) {
        case Empty::Null:
            EXPECT_TRUE(db::values::isNull(v)) << f.column << " holds " << db::values::text(v).toStdString();
            break;
        case Empty::EmptyText:
            EXPECT_TRUE(!db::values::isNull(v) && db::values::text(v).isEmpty()) << f.column << " is not \"\"";
            break;
        case Empty::False:
            EXPECT_TRUE(!db::values::isNull(v) && !db::values::boolean(v)) << f.column << " is not False";
            break;
        case Empty::Refused:
            break;
        }
    }
}

// Every field filled: stored as typed (numbers by value), and shown the same way again.
TEST_P(MasterWindowFields, FilledFieldsRoundTrip)
{
    const Window& w = GetParam();
    open(w, true);
    for (const Field& f : w.fields)
        enter(q(f.control), q(f.typed));
    const db::RowSet saved = save(w);
    const db::Row r = saved.first();
    for (const Field& f : w.fields)
        EXPECT_TRUE(holds(r.value(q(f.column)), f.as, q(f.stored)))
            << f.column << ": expected " << f.stored << ", stored " << db::values::text(r.value(q(f.column))).toStdString();

    open(w, false);
    for (const Field& f : w.fields)
        EXPECT_EQ(shown(q(f.control)), q(f.shown)) << f.column;
}

INSTANTIATE_TEST_SUITE_P(All, MasterWindowFields, ::testing::ValuesIn(windows()),
    [](const ::testing::TestParamInfo<Window>& p) { return std::string(p.param.window); });
