#pragma once

#include "printing/Listenfenster.h"

namespace tarvik::purchasing {

// The two twin lists of supplier articles: for one purchase article every supplier that
// delivers it ("Was liefert Wer"), and for one supplier every article it delivers ("Wer liefert
// Was"). Both only read; function "1" closes the window and opens its twin with an empty choice.
class Lieferantenliste : public printing::Listenfenster {
public:
    void Aufruf() { MaintenanceWindow::Aufruf(false); }
    void retranslateUi() override;
    // Refills the list for the choice (empty without one).
    void ListeAnzeigen();
    // Closes this window and opens the twin.
    void Wechseln();

protected:
    struct Art {
        const char* fenster;
        const char* titel;
        const char* zwilling;
        int funktionsbox;
        const char* auswahl; // the choice combo
        const char* auswahlKey;
        const char* auswahlProzedur;
        const char* auswahlText; // its label
        const char* liste;
        const char* listenProzedur;
        const char* parameter; // the list procedure's choice parameter
        bool lieferanten; // the list shows suppliers (else articles)
    };
    Lieferantenliste(const Art& art, Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent);

    void KomboboxenFuellen(bool bolAnlegen) override;

private:
    Art m_art;
};

class frmWasLiefertWer : public Lieferantenliste {
public:
    frmWasLiefertWer(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
};

class frmWerLiefertWas : public Lieferantenliste {
public:
    frmWerLiefertWas(Session& session, ui::Dialogs& dialogs, services::SearchDialogs& search,
        services::frame::Dokumentation dokumentation, QWidget* parent = nullptr);
};

} // namespace tarvik::purchasing
