#include "support/SourceTree.h"

namespace tarvik::test {

// TARVIK_SOURCE_TREE, the checkout's absolute path, is defined on this source alone (see
// tests/CMakeLists.txt): an absolute path on a compiler's command line is part of the compiler
// cache's key, so this small source is the only test source that another checkout compiles anew.
QString sourceTree(const QString& relative)
{
    const QString top = QStringLiteral(TARVIK_SOURCE_TREE);
    return relative.isEmpty() ? top : top + QLatin1Char('/') + relative;
}

} // namespace tarvik::test
