#pragma once

#include <QString>

class QWidget;

namespace tarvik::services::modPflichtfelder {

// A button that can be used only when its entries allow it: locked while `grund` names why (the
// reason is its tool tip and status tip, so a person sees why it is grey), free with no reason.
void KnopfSperren(QWidget* knopf, const QString& grund);

} // namespace tarvik::services::modPflichtfelder
