/*
 * Turns a text into the bars of a Code 39 symbol. encode() has payload() strip and check the text
 * and elements() look up the wide and narrow elements, then adds up their widths into bar
 * positions. A character that cannot be encoded ends the work with an EngineError before a bar is
 * laid out.
 */
#include "printing/engine/Code39.h"

#include "printing/engine/EngineError.h"

namespace tarvik::printing::engine::code39 {

namespace {

struct Entry {
    char c;
    const char* pattern; // nine elements b s b s b s b s b, 1 = wide
};

// The Code 39 table.
constexpr Entry kTable[] = {
    { '0', "000110100" },
    { '1', "100100001" },
    { '2', "001100001" },
    { '3', "101100000" },
    { '4', "000110001" },
    { '5', "100110000" },
    { '6', "001110000" },
    { '7', "000100101" },
    { '8', "100100100" },
    { '9', "001100100" },
    { 'A', "100001001" },
    { 'B', "001001001" },
    { 'C', "101001000" },
    { 'D', "000011001" },
    { 'E', "100011000" },
    { 'F', "001011000" },
    { 'G', "000001101" },
    { 'H', "100001100" },
    { 'I', "001001100" },
    { 'J', "000011100" },
    { 'K', "100000011" },
    { 'L', "001000011" },
    { 'M', "101000010" },
    { 'N', "000010011" },
    { 'O', "100010010" },
    { 'P', "001010010" },
    { 'Q', "000000111" },
    { 'R', "100000110" },
    { 'S', "001000110" },
    { 'T', "000010110" },
    { 'U', "110000001" },
    { 'V', "011000001" },
    { 'W', "111000000" },
    { 'X', "010010001" },
    { 'Y', "110010000" },
    { 'Z', "011010000" },
    { '-', "010000101" },
    { '.', "110000100" },
    { ' ', "011000100" },
    { '$', "010101000" },
    { '/', "010100010" },
    { '+', "010001010" },
    { '%', "000101010" },
    { '*', "010010100" },
};

const char* patternOf(QChar c)
{
    // This test must come before the cast to char, which keeps only the low byte: U+0141 would
    // become 0x41 and be printed as 'A'.
    if (c.unicode() > 127)
        return nullptr;
    for (const Entry& e : kTable)
        if (e.c == char(c.unicode()))
            return e.pattern;
    return nullptr;
}

} // namespace

bool canEncode(QChar c)
{
    // The table holds '*' for the frame, so it has to be excluded here by hand.
    return c != QLatin1Char('*') && patternOf(c) != nullptr;
}

QString payload(const QString& value)
{
    QString text = value;
    // Only one frame is removed: "*A1*" gives "A1", "**" gives an empty text, and a single "*"
    // stays and is refused below.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('*')) && text.endsWith(QLatin1Char('*')))
        text = text.mid(1, text.size() - 2);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!canEncode(text[i]))
            throw EngineError(QStringLiteral("Code 39 cannot encode the character '%1' (position %2 of \"%3\"); "
                                             "it allows 0-9, A-Z, space and - . $ / + %.")
                                  .arg(QString(text[i]), QString::number(i + 1), value));
    return text;
}

std::vector<int> elements(const QString& value)
{
    const QString text = payload(value);
    std::vector<int> out;
    if (text.isEmpty())
        return out;
    const QString framed = QLatin1Char('*') + text + QLatin1Char('*');
    for (qsizetype i = 0; i < framed.size(); ++i) {
        if (i > 0)
            out.push_back(1); // narrow gap between characters
        // Never null here: payload() has checked the text, and '*' is in the table.
        const char* pattern = patternOf(framed[i]);
        for (int k = 0; k < 9; ++k)
            out.push_back(pattern[k] == '1' ? 2 : 1);
    }
    return out;
}

Symbol encode(const QString& value, double ratio)
{
    if (ratio < 2.0 || ratio > 3.0)
        throw EngineError(QStringLiteral("The Code 39 wide-to-narrow ratio must lie between 2 and 3, not %1.").arg(ratio));
    Symbol symbol;
    symbol.text = payload(value);
    const std::vector<int> widths = elements(value);
    double x = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const double w = widths[i] == 2 ? ratio : 1.0;
        // A character and its gap take ten elements, so bars fall on even indexes throughout. "A"
        // framed as "*A*" has 3 x 9 + 2 = 29 elements and, at ratio 3, a width of 3 x 15 + 2 = 47.
        if (i % 2 == 0)
            symbol.bars.push_back(Bar { x, w });
        x += w;
    }
    symbol.width = x;
    return symbol;
}

} // namespace tarvik::printing::engine::code39
