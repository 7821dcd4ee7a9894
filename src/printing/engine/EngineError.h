#pragma once

#include <QString>
#include <stdexcept>

namespace tarvik::printing::engine {

// Every failure of the report engine: a design file that cannot be read, a control or section
// name that a design lacks, a column that the data lacks, a value that cannot be printed, a
// PDF or printer that cannot be written. The text names what failed, for the log book.
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const QString& description)
        : std::runtime_error(description.toStdString())
        , m_description(description)
    {
    }
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

} // namespace tarvik::printing::engine
