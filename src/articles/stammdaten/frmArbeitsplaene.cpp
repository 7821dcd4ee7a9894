#include "articles/stammdaten/frmArbeitsplaene.h"

namespace tarvik::articles {

using codetables::CodeField;
using services::frame::Empty;
using services::frame::KeyBinding;
using services::frame::Storage;

namespace {
CodeField feld(int index, const char* label, const char* column, CodeField::Kind kind, Storage storage, bool mandatory = false)
{
    CodeField f;
    f.index = index;
    f.label = QString::fromUtf8(label);
    f.column = QString::fromLatin1(column);
    f.kind = kind;
    f.storage = storage;
    f.mandatory = mandatory;
    // Durations, persons and costs are numbers: letters and negatives are refused when the box is
    // left and again before the save.
    f.numberCheck = storage == Storage::Number || storage == Storage::Integer;
    return f;
}
} // namespace

codetables::CodeTableDeclaration frmArbeitsplaeneDeklaration()
{
    codetables::CodeTableDeclaration d;
    d.windowName = QStringLiteral("frmArbeitsplaene");
    d.caption = QStringLiteral("Arbeitspläne");
    d.keyLabel = QStringLiteral("Arbeitsplan-ID:");
    d.settings.table = QStringLiteral("Arbeitsplaene");
    d.settings.key = { QStringLiteral("ArbeitsplanID"), QStringLiteral("txtDaten(0)"), QStringLiteral("arbei"),
        KeyBinding::Mode::NumberRange };
    d.settings.editKind = 2;
    d.settings.searchKey = QStringLiteral("dbo.Arbeitsplaene");
    d.settings.logEntry = QStringLiteral("Fehler beim Speichern des Arbeitsplans");
    d.settings.logDetails = false;

    CodeField plan = feld(1, "Arbeitsplan:", "Arbeitsplan", CodeField::Kind::Text, Storage::Text, true);
    plan.maxLength = 100;
    CodeField beschreibung = feld(2, "Beschreibung:", "Beschreibung", CodeField::Kind::MultiLine, Storage::Text);
    beschreibung.maxLength = 1000;
    CodeField kostenstelle;
    kostenstelle.kind = CodeField::Kind::Lookup;
    kostenstelle.control = QStringLiteral("cmbKostenstelle");
    kostenstelle.labelIndex = 9;
    kostenstelle.label = QStringLiteral("Kostenstelle:");
    kostenstelle.column = QStringLiteral("KostenstelleID");
    kostenstelle.storage = Storage::Lookup;
    kostenstelle.mandatory = true;
    kostenstelle.lookupKey = QStringLiteral("Kostenstelle");
    kostenstelle.lookupProcedure = QStringLiteral("zrp_Kostenstelle");
    CodeField kosten = feld(8, "Kosten:", "ZusatzKosten", CodeField::Kind::Number, Storage::Number, true);
    kosten.empty = Empty::Zero;
    d.fields = { plan, beschreibung, kostenstelle,
        feld(4, "Dauer (vor Start) min.:", "DauerVorbereitung", CodeField::Kind::Number, Storage::Number),
        feld(5, "Dauer (nach Ende) min.:", "DauerNachEnde", CodeField::Kind::Number, Storage::Number),
        feld(6, "Dauer (Gesamt) min.:", "DauerGesamt", CodeField::Kind::Number, Storage::Number),
        feld(7, "Anzahl Personen:", "AnzahlPersonen", CodeField::Kind::Number, Storage::Integer), kosten };
    d.lockDateIndex = 3;
    d.lockDateLabelIndex = 10;
    return d;
}

services::frame::MaintenanceWindow* frmArbeitsplaene(const services::frame::WindowContext& context)
{
    return new codetables::CodeTableWindow(frmArbeitsplaeneDeklaration(), context);
}

} // namespace tarvik::articles
