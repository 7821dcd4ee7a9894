/*
 * Joins three version numbers with dots, by default those set at build time.
 */
#include "core/Version.h"

#ifndef TARVIK_VERSION_MAJOR
// Only the major number is tested, so a build that defines it must define the other two as well.
#define TARVIK_VERSION_MAJOR 0
#define TARVIK_VERSION_MINOR 1
#define TARVIK_VERSION_PATCH 0
#endif

namespace tarvik {

QString versionText(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString versionText()
{
    return versionText(TARVIK_VERSION_MAJOR, TARVIK_VERSION_MINOR, TARVIK_VERSION_PATCH);
}

} // namespace tarvik
