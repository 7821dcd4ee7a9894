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

// Units, languages and delivery terms.
CodeTableDeclaration MengeneinheitenDeklaration();
CodeTableDeclaration PreiseinheitenDeklaration();
CodeTableDeclaration NenneinheitenDeklaration();
CodeTableDeclaration SprachenDeklaration();
CodeTableDeclaration LieferbedingungenDeklaration();
// Goods and warehouse group hierarchies.
CodeTableDeclaration WarenklassenDeklaration();
CodeTableDeclaration WarenhauptgruppenDeklaration();
CodeTableDeclaration WarenuntergruppenDeklaration();
CodeTableDeclaration LagerklassenDeklaration();
CodeTableDeclaration LagerhauptgruppenDeklaration();
CodeTableDeclaration LageruntergruppenDeklaration();
// Article tables.
CodeTableDeclaration ArtikelgruppenDeklaration();
CodeTableDeclaration DispositionDeklaration();
CodeTableDeclaration StuecklistenartenDeklaration();
CodeTableDeclaration DarreichungsformDeklaration();
// Dangerous goods.
CodeTableDeclaration GefahrstoffkennzeichenDeklaration();
CodeTableDeclaration GefahrgutkennzeichenDeklaration();
CodeTableDeclaration GGVSVerpackungenDeklaration();
CodeTableDeclaration SondervorschriftenDeklaration();
// Packing means, packaging and transport types.
CodeTableDeclaration PackmittelDeklaration();
CodeTableDeclaration VerpackungsartenDeklaration();
CodeTableDeclaration TransportartenDeklaration();

// Price units: the offer and order windows divide by the price unit, so only a number above 0
// is accepted.
class frmPreiseinheiten : public CodeTableWindow {
    Q_OBJECT
public:
    frmPreiseinheiten(CodeTableDeclaration declaration, const services::frame::WindowContext& context);

protected:
    bool Pruefen(bool neu) override;
};

// Languages: the short code becomes the session's language code, so it must name a language
// column of the text tables; it is stored as those columns spell it.
class frmSprachen : public CodeTableWindow {
    Q_OBJECT
public:
    frmSprachen(CodeTableDeclaration declaration, const services::frame::WindowContext& context);

protected:
    bool Pruefen(bool neu) override;
};

// Sub-group windows (goods and warehouse): choosing a class refills the main-group combo with
// that class's main groups; showing a row sets the class first, so the list holds the row's
// class's main groups before the row's main group is set. The class combo is the declaration's
// first lookup, the main-group combo the lookup it does not fill while opening.
class GruppenKaskade : public CodeTableWindow {
    Q_OBJECT
public:
    GruppenKaskade(CodeTableDeclaration declaration, const services::frame::WindowContext& context);

    // Empties the main-group combo and fills it with the main groups of the chosen class.
    void HauptgruppenFuellen();

private:
    services::frame::Field m_klasse;
    services::frame::Field m_hauptgruppe;
};

// Packing means (rounded, grouped volume) and packaging types (plain volume, number check on
// every change of a dimension): the volume in txtDaten(7) is length × width × height.
class VolumenFenster : public CodeTableWindow {
    Q_OBJECT
public:
    void VolumenBerechnen(int index);

protected:
    VolumenFenster(CodeTableDeclaration declaration, const services::frame::WindowContext& context, bool gerundet);

private:
    bool m_gerundet;
    bool m_pruefeLaeuft = false;
};

class frmPackmittel : public VolumenFenster {
    Q_OBJECT
public:
    frmPackmittel(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
        : VolumenFenster(std::move(declaration), context, true)
    {
    }
};

class frmVerpackungsarten : public VolumenFenster {
    Q_OBJECT
public:
    frmVerpackungsarten(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
        : VolumenFenster(std::move(declaration), context, false)
    {
    }
};

// The mark windows with their symbol picture. cmdSearch chooses a picture file: its bytes are
// read, checked to be a picture and kept with the row (column Symbol), its path goes into
// txtDaten(4) (column Bild; the declaration says whether it can also be typed). imgGefahrKz shows the picture from the kept bytes
// only; the path names a file of one work station and is never opened to show a row.
class GefahrKennzeichen : public CodeTableWindow {
    Q_OBJECT
public:
    GefahrKennzeichen(CodeTableDeclaration declaration, const services::frame::WindowContext& context);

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
