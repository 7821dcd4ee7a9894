#pragma once

#include "sales/auftrag/AuftragTabs.h"

namespace tarvik::sales {

// Tab 0 "Angebot": the prospect with its address, the terms and the delivery date, the position
// fields and their buttons.
class tabAngebot : public AuftragTab {
public:
    tabAngebot();

protected:
    void aufbauen() override;
};

// Tab 1 "Übersicht": the positions list and the sum of the position values.
class tabAngebotUebersicht : public AuftragTab {
public:
    tabAngebotUebersicht();

protected:
    void aufbauen() override;
};

// Tab 2 "Bemerkungen": the head and foot text of the offer.
class tabAngebotBemerkungen : public AuftragTab {
public:
    tabAngebotBemerkungen();

protected:
    void aufbauen() override;
};

} // namespace tarvik::sales
