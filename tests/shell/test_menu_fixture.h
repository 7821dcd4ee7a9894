#pragma once

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/UnitOfWork.h"
#include "printing/commands/Common.h"
#include "services/modVerarbeitungsstatus.h"
#include "shell/AllProcedures.h"
#include "shell/DemoData.h"
#include "shell/menu/MenuKeys.h"
#include "shell/menu/WindowRegistry.h"
#include "support/TestDatabase.h"

#include <QHash>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>

namespace tarvik::test {

// A working window as the dispatcher sees it, recording what it was asked to do.
class FakeWindow : public shell::MenuWindow {
public:
    void Aufruf(bool bolAnlegen) override
    {
        aufrufe.append(bolAnlegen);
        if (failOnOpen)
            throw std::runtime_error("the window could not load its data");
        if (databaseFailsOnOpen)
            throw db::DbError(db::ErrorCategory::Other, QStringLiteral("relation \"kunden\" does not exist"));
    }
    void setBolAenderungsgrundAngeben(bool value) override
    {
        bolAenderungsgrundAngeben = value;
        ++flagSets;
    }

    QList<bool> aufrufe; // the bolAnlegen of every Aufruf
    bool bolAenderungsgrundAngeben = false;
    int flagSets = 0;
    bool failOnOpen = false;
    bool databaseFailsOnOpen = false; // Aufruf fails as a missing table makes it fail
};

// A window registry holding fake windows; each window is created once and found again.
class FakeWindows {
public:
    FakeWindow& add(const QString& name)
    {
        auto& w = m_windows[name];
        if (!w)
            w = std::make_unique<FakeWindow>();
        FakeWindow* p = w.get();
        registry.add(name, [p]() -> shell::MenuWindow* { return p; });
        return *p;
    }
    // Every window of the key table except the given ones.
    void addAllExcept(const QStringList& missing = {})
    {
        for (const shell::MenuKey& k : shell::MenuKeys::all())
            if (k.kind == shell::MenuKeyKind::Window && !missing.contains(k.window))
                add(k.window);
    }
    FakeWindow* find(const QString& name) const
    {
        const auto it = m_windows.find(name);
        return it == m_windows.end() ? nullptr : it->second.get();
    }

    shell::WindowRegistry registry;

private:
    std::map<QString, std::unique_ptr<FakeWindow>> m_windows;
};

// The procedures of the whole program with those of the menu, each call counted, and a hook
// that can make a call fail or change its result (to stand for a server that went away).
class MenuProcedures {
public:
    using Hook = std::function<void(const QString& procedure, const db::Params& params)>;

    MenuProcedures()
    {
        db::ProcedureRegistry source;
        shell::registerAllProcedures(source);
        // What the subsystems register beside their procedures goes with them.
        registry.part<services::modVerarbeitungsstatus::StatusTables>()
            = source.part<services::modVerarbeitungsstatus::StatusTables>();
        registry.part<printing::commands::ReportSources>() = source.part<printing::commands::ReportSources>();
        for (const db::ProcedureInfo* info : source.list()) {
            const QString name = info->name;
            const db::ProcedureFn fn = info->fn;
            registry.add(info->owner, name, info->params, [this, name, fn](db::Database& db, const db::Params& p) {
                ++calls[name];
                if (before)
                    before(name, p);
                return fn(db, p);
            });
        }
    }

    db::ProcedureRegistry registry;
    QHash<QString, int> calls;
    Hook before;
};

// A full test database with the demo client company (client 1, site 1, administrator 1 with the
// whole menu) and the menu procedures.
class MenuDbTest : public DbTest {
protected:
    static constexpr qint32 kMandant = shell::DemoData::kMandant;
    static constexpr qint32 kAdmin = shell::DemoData::kPersonalID;

    void SetUp() override
    {
        db().setProcedures(&procedures.registry);
        shell::DemoData::create(db(), QStringLiteral("Kennwort-1"));
        session.lngMandant = kMandant;
        session.lngPersonalID = kAdmin;
        session.strAnwender = QStringLiteral("admin");
        session.strSprache = QStringLiteral("DE");
    }

    // A further person of the demo client company, without menu rows.
    void addPerson(qint32 personalId)
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("INSERT INTO Personalstamm (Mandant, PersonalID, StandortID, Name1, LoginName) "
                                 "VALUES (?, ?, ?, ?, ?)"),
            { kMandant, personalId, shell::DemoData::kStandort, QStringLiteral("Person %1").arg(personalId),
                QStringLiteral("p%1").arg(personalId) });
        unit.commit();
    }

    // Changes columns of a person's menu row.
    void setRow(qint32 personalId, const QString& key, const QVariantMap& columns)
    {
        QString sql = QStringLiteral("UPDATE MenuePersonal SET ");
        QVariantList values;
        bool first = true;
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            sql += (first ? QString() : QStringLiteral(", ")) + it.key() + QStringLiteral(" = ?");
            values.append(it.value());
            first = false;
        }
        sql += QStringLiteral(" WHERE Mandant = ? AND PersonalID = ? AND keyName = ?");
        values << kMandant << personalId << key;
        db::UnitOfWork unit(db());
        ASSERT_EQ(unit.exec(sql, values), 1) << key.toStdString();
        unit.commit();
    }

    void removeRow(qint32 personalId, const QString& key)
    {
        db::UnitOfWork unit(db());
        unit.exec(QStringLiteral("DELETE FROM MenuePersonal WHERE Mandant = ? AND PersonalID = ? AND keyName = ?"),
            { kMandant, personalId, key });
        unit.commit();
    }

    MenuProcedures procedures;
    Session session;
};

} // namespace tarvik::test
