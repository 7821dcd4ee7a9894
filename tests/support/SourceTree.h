#pragma once

#include <QString>

namespace tarvik::test {

// A path in the checkout the tests were built from (the manual, the sources, data files beside
// the tests), given relative to its top folder: sourceTree("docs/manual").
QString sourceTree(const QString& relative = {});

} // namespace tarvik::test
