#include "articles/stammdaten/frmGGVSKlassifizierung.h"

#include "services/modLogbuch.h"
#include "ui/Colors.h"
#include "ui/Dialogs.h"
#include "ui/TextBox.h"

#include <QRegularExpression>

namespace tarvik::articles {

using codetables::CodeField;
using services::frame::Empty;
using services::frame::KeyBinding;
using services::frame::Storage;

codetables::CodeTableDeclaration frmGGVSKlassifizierung::Deklaration()
{
    codetables::CodeTableDeclaration d;
    d.windowName = QStringLiteral("frmGGVSKlassifizierung");
    d.caption = QStringLiteral("GGVS Klassifizierung");
    d.keyLabel = QStringLiteral("GGVS-ID:");
    d.settings.table = QStringLiteral("GGVS");
    d.settings.key
        = { QStringLiteral("GGVSID"), QStringLiteral("txtDaten(0)"), QStringLiteral("GGVS"), KeyBinding::Mode::NumberRange };
    d.settings.editKind = 2;
    d.settings.searchKey = QStringLiteral("dbo.GGVS");
    d.settings.logEntry = QStringLiteral("Fehler beim Speichern der GGVSKlassifizierung");
    d.settings.logDetails = false;

    const auto text = [](int index, const char* label, const char* column, Empty empty, int maxLength) {
        CodeField f;
        f.index = index;
        f.label = QString::fromUtf8(label);
        f.column = QString::fromLatin1(column);
        f.storage = Storage::Text;
        f.empty = empty;
        f.maxLength = maxLength;
        return f;
    };
    const auto lookup
        = [](const char* control, int labelIndex, const char* label, const char* column, const char* key, const char* procedure) {
              CodeField f;
              f.kind = CodeField::Kind::Lookup;
              f.control = QString::fromLatin1(control);
              f.labelIndex = labelIndex;
              f.label = QString::fromUtf8(label);
              f.column = QString::fromLatin1(column);
              f.storage = Storage::Lookup;
              f.lookupKey = QString::fromLatin1(key);
              f.lookupProcedure = QString::fromLatin1(procedure);
              return f;
          };
    CodeField beschreibung = text(2, "Beschreibung:", "Beschreibung", Empty::EmptyText, 1000);
    beschreibung.kind = CodeField::Kind::MultiLine;
    beschreibung.mandatory = true;
    CodeField un = text(4, "UN-Nr:", "UnNr", Empty::EmptyText, 20);
    un.mandatory = true;
    un.numberCheck = true;
    CodeField kategorie = text(6, "Kategorie:", "Befoerderungskategorie", Empty::Null, 20);
    kategorie.numberCheck = true;
    CodeField papiere = text(10, "Papiere Information:", "PapiereInformation", Empty::Null, 1000);
    papiere.storage = Storage::PlainText;
    papiere.kind = CodeField::Kind::MultiLine;
    d.fields = { beschreibung, un, text(5, "Gefahrstoffklasse:", "Gefahrstoffklasse", Empty::EmptyText, 50), kategorie,
        lookup("cmbVerpackungID", 11, "GGVS-Verpackungs-ID:", "GGVSVerpackungID", "GGVSVerpackungen", "zrp_GGVSVerpackungen"),
        text(7, "Gefahrgutklasse:", "Gefahrgutklasse", Empty::Null, 50),
        text(8, "Verpackungsgruppe:", "Verpackungsgruppe", Empty::Null, 20),
        text(9, "Verpackungsart:", "Verpackungsart", Empty::Null, 100),
        lookup("cmbSondervorschriftID", 12, "Sondervorschrift-ID:", "SondervorschriftID", "Sondervorschrift",
            "zrp_Sondervorschrift"),
        papiere };
    d.lockDateIndex = 3;
    d.lockDateLabelIndex = 3;
    return d;
}

frmGGVSKlassifizierung::frmGGVSKlassifizierung(const services::frame::WindowContext& context)
    : CodeTableWindow(Deklaration(), context)
{
}

// The UN number and the category are stored as typed texts, so the frame's number reading does
// not see them: a text that is not a whole number is refused here before anything is written.
bool frmGGVSKlassifizierung::Pruefen(bool)
{
    static const QRegularExpression ziffern(QStringLiteral("^\\d+$"));
    for (int index : { 4, 6 }) {
        auto* box = control<ui::TextBase>(ui::controlName(QStringLiteral("txtDaten"), index));
        const QString t = box ? box->text().trimmed() : QString();
        if (t.isEmpty() || ziffern.match(t).hasMatch())
            continue;
        const bool negativ = t.startsWith(u'-') && ziffern.match(t.mid(1)).hasMatch();
        services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), negativ ? 22 : 15, ui::Icon::Critical);
        box->setBackColor(ui::mandatoryYellow());
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    return true;
}

} // namespace tarvik::articles
