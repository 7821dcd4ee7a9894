#pragma once

#include <QDateTime>
#include <QString>

namespace tarvik::db {
class UnitOfWork;
}

namespace tarvik::partners::DemoPartner {

// A few partners of each kind for the demo client company: customers with contacts, delivery
// addresses and bank accounts, suppliers with contacts, tours, prospects and a field
// representative with a commission scale. The number ranges follow the rows.
void anlegen(db::UnitOfWork& unit, qint32 mandant, const QDateTime& now, const QString& by);

} // namespace tarvik::partners::DemoPartner
