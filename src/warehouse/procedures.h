#pragma once

namespace tarvik::db {
class ProcedureRegistry;
}

namespace tarvik::warehouse {

// The stock procedures: the journal rows of committed units, the stock of an article per batch, the receivable purchase-order
// positions, the bins of a zone, a posting type's flags and the scratch-list deletions.
void registerProcedures(db::ProcedureRegistry& registry);

// Adds the warehouse's step to the set-up of a new client company: the posting types and the
// "Buch" range (modLagerbuchung::BasisdatenAnlegen), inside the set-up's unit of work. Called at
// start-up by the shell, before any client company can be set up; calling it again changes nothing.
void registerSetupSteps();

} // namespace tarvik::warehouse
