#pragma once

#include "codetables/CodeTableWindow.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class QLabel;

namespace tarvik::codetables {

// The code tables of units, languages, delivery terms, goods and warehouse groups, article
// tables, dangerous goods and packing: the declarations of the plain windows and the windows
// with rules of their own.

// Declarations by window name ("frmMengeneinheiten"); the windows below take theirs from here.
CodeTableDeclaration goodsDeclaration(const QString& windowName);
// The window names of this group, in menu order.
QStringList goodsWindowNames();
// Creates the window of that name (a plain CodeTableWindow or one of the classes below).
services::frame::MaintenanceWindow* createGoodsWindow(const QString& windowName, const services::frame::WindowContext& context);

// Price units: the offer and order windows divide by the price unit, so only a number above 0
// is accepted.
class frmPreiseinheiten : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmPreiseinheiten(const services::frame::WindowContext& context);

protected:
    bool Pruefen(bool neu) override;
};

// Languages: the short code becomes the session's language code, so it must name a language
// column of the text tables; it is stored as those columns spell it.
class frmSprachen : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmSprachen(const services::frame::WindowContext& context);

protected:
    bool Pruefen(bool neu) override;
};

// Sub-group windows (goods and warehouse): choosing a class refills the main-group combo with
// that class's main groups; showing a row sets the class first, so the list holds the row's
// class's main groups before the row's main group is set.
class GruppenKaskade : public CodeTableWindow {
    Q_OBJECT
public:
    GruppenKaskade(CodeTableDeclaration declaration, const services::frame::WindowContext& context, QString classCombo,
        QString mainCombo, QString mainKey, QString mainProcedure);

    // Empties the main-group combo and fills it with the main groups of the chosen class.
    void HauptgruppenFuellen();

private:
    QString m_classCombo;
    QString m_mainCombo;
    QString m_mainKey;
    QString m_mainProcedure;
};

// Packing means (rounded, grouped volume) and packaging types (plain volume, number check on
// every change of a dimension): the volume in txtDaten(7) is length × width × height.
class VolumenFenster : public CodeTableWindow {
    Q_OBJECT
public:
    VolumenFenster(CodeTableDeclaration declaration, const services::frame::WindowContext& context, bool gerundet);

    void VolumenBerechnen(int index);

private:
    bool m_gerundet;
    bool m_pruefeLaeuft = false;
};

// The mark windows with their symbol picture. cmdSearch chooses a picture file: its bytes are
// read, checked to be a picture and kept with the row (column Symbol), its path goes into
// txtDaten(4) (column Bild). imgGefahrKz shows the picture from the kept bytes only; the path
// names a file of one work station and is never opened to show a row.
class GefahrKennzeichen : public CodeTableWindow {
    Q_OBJECT
public:
    GefahrKennzeichen(CodeTableDeclaration declaration, const services::frame::WindowContext& context, bool pfadGesperrt);

    void BildWaehlen();
    void BildAnzeigen();
    // True while imgGefahrKz shows a picture.
    bool zeigtBild() const;
    // The picture kept with the row being shown or entered (empty: none).
    const QByteArray& symbol() const { return m_symbol; }

protected:
    void NachTabelleOeffnen(bool bolAnlegen) override;
    void NachAnzeigen() override;
    bool EigeneFunktion(const QString& id) override;
    void VorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu) override;

private:
    void BildLeeren();

    QLabel* m_bild = nullptr;
    QByteArray m_symbol;
};

} // namespace tarvik::codetables
