#pragma once

#include <QString>

namespace tarvik {

// The program version as the system writes it: major "." minor "." revision, each in decimal
// without leading zeros (1.5.12).
QString versionText();
QString versionText(int major, int minor, int revision);

} // namespace tarvik
