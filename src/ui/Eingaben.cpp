#include "ui/Eingaben.h"

#include "ui/TextBase.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <utility>

namespace tarvik::ui {

namespace {

// The confirmed boxes of a window, kept as a child of the window.
class Bestaetigte : public QObject {
public:
    explicit Bestaetigte(QObject* parent)
        : QObject(parent)
    {
        setObjectName(QStringLiteral("ui_bestaetigteEingaben"));
    }

    struct Eintrag {
        QPointer<QWidget> box;
        std::function<bool()> take;
        std::function<bool()> open;
        std::function<void()> drop;

        bool isOpen(const QWidget* window) const { return box && (open ? open() : box->isVisibleTo(window)); }
    };
    QList<Eintrag> eintraege;
    bool nimmt = false;
};

Bestaetigte* von(const QWidget* window)
{
    for (QObject* c : window->children())
        if (c->objectName() == QLatin1String("ui_bestaetigteEingaben"))
            return static_cast<Bestaetigte*>(c);
    return nullptr;
}

} // namespace

void addConfirmedEntry(
    QWidget* window, QWidget* box, std::function<bool()> take, std::function<bool()> open, std::function<void()> drop)
{
    if (!window || !box || !take)
        return;
    Bestaetigte* b = von(window);
    if (!b)
        b = new Bestaetigte(window);
    b->eintraege.append({ box, std::move(take), std::move(open), std::move(drop) });
}

void dropTypedEntries(QWidget* window)
{
    const Bestaetigte* b = window ? von(window) : nullptr;
    if (!b)
        return;
    const QList<Bestaetigte::Eintrag> eintraege = b->eintraege;
    for (const Bestaetigte::Eintrag& e : eintraege) {
        if (!e.isOpen(window))
            continue;
        if (e.drop)
            e.drop();
        else
            e.box->hide();
    }
}

bool takeTypedEntries(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (Bestaetigte* b = von(w)) {
            // A refusal's message box runs events of its own: a second click meanwhile takes
            // nothing and does nothing.
            if (b->nimmt)
                return false;
            b->nimmt = true;
            bool genommen = true;
            const QList<Bestaetigte::Eintrag> eintraege = b->eintraege;
            for (const Bestaetigte::Eintrag& e : eintraege) {
                if (!e.isOpen(w))
                    continue;
                if (!e.take()) {
                    genommen = false;
                    break;
                }
            }
            b->nimmt = false;
            return genommen;
        }
        if (w->isWindow())
            break; // a dialog over a window keeps its buttons to itself
    }
    return true;
}

void acceptNumberKeysOnly(TextBase* box)
{
    QLineEdit* zeile = box ? box->lineEdit() : nullptr;
    if (!zeile)
        return;
    // the pattern of the amount boxes (TextFormat::Currency)
    zeile->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.,]*")), zeile));
}

void onKeyRefused(TextBase* box, QObject* context, std::function<void()> tell)
{
    QLineEdit* zeile = box ? box->lineEdit() : nullptr;
    if (!zeile)
        return;
    QPointer<QLineEdit> z(zeile);
    QObject::connect(zeile, &QLineEdit::inputRejected, context, [z, context, tell = std::move(tell)] {
        if (!z || !z->validator() || z->property("textVomProgramm").toBool()
            || (z->text().size() >= z->maxLength() && !z->hasSelectedText()))
            return;
        // Told after the key's own handling has ended (a message box shown from inside the edit
        // line's key handling would run while the line is half way through the key), and once
        // until then.
        if (z->property("tasteAbgelehnt").toBool())
            return;
        z->setProperty("tasteAbgelehnt", true);
        QTimer::singleShot(0, context, [z, tell] {
            tell();
            if (z)
                z->setProperty("tasteAbgelehnt", false);
        });
    });
}

} // namespace tarvik::ui
