#pragma once

#include "CodeTableFixture.h"
#include "codetables/Windows.h"
#include "codetables/goods/GoodsWindows.h"

namespace tarvik::test {

// A window of the units, languages, goods, dangerous-goods and packing tables.
class GoodsTest : public CodeTableTest {
protected:
    GoodsTest() { mandantAnlegen(); } // the client company whose numbers the windows draw
    services::frame::MaintenanceWindow& open(const QString& name, bool anlegen)
    {
        return show(codetables::createWindow(name, context()), name, anlegen);
    }

    db::RowSet row(const QString& table, const QString& keyColumn, const QVariant& id)
    {
        // table and column come from the test's own fixed cases
        return db().query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE Mandant = 1 AND ") + keyColumn
                + QStringLiteral(" = ?"),
            { id });
    }
};

} // namespace tarvik::test
