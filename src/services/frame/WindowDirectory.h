#pragma once

#include "services/frame/DocumentKey.h"

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace tarvik::services::frame {

class MaintenanceWindow;

// The owner a window is opened on: a customer's contacts, a supplier's articles, the accounts
// of a client company. The owner travels as its client company and its key at full width,
// never as a piece of SQL text.
struct Besitzer {
    qint32 mandant = 0; // the owner's client company
    QVariant schluessel; // the owner's key (customer number, supplier key); invalid: no owner
    QString art; // the owner's kind where one table serves several ("K", "L", "M")
};

// A window that another window opens on its owner (contacts, delivery addresses, bank accounts,
// partner articles). Found through the window registry by name and reached through this
// interface, so that the owner window does not include the other window's class.
class Besitzerfenster {
public:
    virtual ~Besitzerfenster() = default;
    // Opens in create mode (true) or edit mode on the owner's rows; `datensatz` is the key of the
    // row to show (a contact number, a partner article number), invalid for none.
    virtual void AufrufBesitzer(bool bolAnlegen, const Besitzer& besitzer, const QVariant& datensatz) = 0;
};

// A window that another window opens on a document (the reservations of an order position, the
// positions of an order): found through the window registry by name and reached through this
// interface. A document window itself is opened on its document with
// MaintenanceWindow::Aufruf(bolAnlegen, DocumentKey).
class Belegfenster {
public:
    virtual ~Belegfenster() = default;
    // Opens in create mode (true) or edit mode on the document `beleg`; `datensatz` is the row to
    // show (a position number), invalid for none.
    virtual void AufrufBeleg(bool bolAnlegen, const DocumentKey& beleg, const QVariant& datensatz) = 0;
};

// The other windows of the program as a window sees them: the shell's window registry, which
// makes a window or finds the open one and places it in the work area.
struct WindowDirectory {
    std::function<bool(const QString& name)> exists; // the program has the window
    std::function<MaintenanceWindow*(const QString& name)> open; // nullptr when it has not
    std::function<void(QWidget& window)> bringToFront; // shows it in front
};

} // namespace tarvik::services::frame
