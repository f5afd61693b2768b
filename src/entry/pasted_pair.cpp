#include "entry/pasted_pair.h"

#include <string>
#include <utility>

#include "entry/dms.h"
#include "entry/number_text.h"

namespace orvalis::entry {
namespace {

// A number with a decimal point, or also a decimal comma.
std::optional<double> Number(std::string_view text, bool decimalComma)
{
    text = TrimBlanks(text);
    if (text.empty())
        return std::nullopt;
    return decimalComma ? ParseNumberOrDecimalComma(text) : ParseNumber(text);
}

// The first line split once at `separator`; the second part stops at a
// blank, after which anything may follow (a unit).
std::optional<PastedPair> SplitAt(std::string_view line, char separator, bool decimalComma)
{
    const std::size_t at = line.find(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view second = TrimBlanks(line.substr(at + 1));
    if (const std::size_t blank = second.find_first_of(" \t"); blank != std::string_view::npos)
        second = second.substr(0, blank);
    const std::optional<double> x = Number(line.substr(0, at), decimalComma);
    const std::optional<double> y = Number(second, decimalComma);
    if (!x || !y)
        return std::nullopt;
    return PastedPair{*x, *y, false};
}

// One angle of degrees, minutes and seconds from `text` at `i`: each part a
// number and its mark (° º d, ' ′, " ″ or ''), a hemisphere letter after.
struct Angle {
    double degrees = 0;
    char hemisphere = 0;  // N, S, E or W (O read as W); 0 for none
};

std::optional<Angle> ReadAngle(std::string_view text, std::size_t& i)
{
    const auto skip = [&] {
        while (i < text.size() && (IsBlank(text[i]) || text[i] == ',' || text[i] == ';'))
            ++i;
    };
    const auto starts = [&](std::string_view mark) { return text.substr(i, mark.size()) == mark; };
    skip();
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    double parts[3] = {0, 0, 0};
    int part = -1;
    while (i < text.size() && IsDigit(text[i])) {
        const std::size_t start = i;
        while (i < text.size() && (IsDigit(text[i]) || ((text[i] == '.' || text[i] == ',') && i + 1 < text.size() &&
                                                        IsDigit(text[i + 1]))))
            ++i;
        std::string number(text.substr(start, i - start));
        for (char& c : number)
            if (c == ',')
                c = '.';
        const std::optional<double> value = ParseNumber(number);
        while (i < text.size() && text[i] == ' ')
            ++i;
        int next = -1;
        for (const auto& [mark, which] : {std::pair<std::string_view, int>{"°", 0}, {"º", 0}, {"d", 0}, {"''", 2},
                                          {"'", 1}, {"′", 1}, {"\"", 2}, {"″", 2}}) {
            if (starts(mark)) {
                i += mark.size();
                next = which;
                break;
            }
        }
        if (!value)
            return std::nullopt;
        // A mark that does not follow the last one starts the next angle.
        if (next <= part) {
            if (part < 0)
                return std::nullopt;
            i = start;
            break;
        }
        part = next;
        parts[part] = *value;
        while (i < text.size() && text[i] == ' ')
            ++i;
    }
    if (part < 0 || parts[1] >= 60 || parts[2] >= 60)
        return std::nullopt;
    Angle angle{DmsToDeg(parts[0], parts[1], parts[2]), 0};
    if (i < text.size()) {
        const char letter = text[i];
        if (letter == 'N' || letter == 'S' || letter == 'E' || letter == 'W' || letter == 'O') {
            angle.hemisphere = letter == 'O' ? 'W' : letter;
            ++i;
        }
    }
    if (negative != (angle.hemisphere == 'S' || angle.hemisphere == 'W'))
        angle.degrees = -angle.degrees;
    return angle;
}

bool IsLatitude(char hemisphere)
{
    return hemisphere == 'N' || hemisphere == 'S';
}

std::optional<PastedPair> ReadDms(std::string_view line)
{
    std::size_t i = 0;
    const std::optional<Angle> first = ReadAngle(line, i);
    if (!first)
        return std::nullopt;
    const std::optional<Angle> second = ReadAngle(line, i);
    if (!second || !TrimBlanks(line.substr(i)).empty())
        return std::nullopt;
    // With letters, two of a kind say nothing about the order: refused.
    if (first->hemisphere != 0 && second->hemisphere != 0 &&
        IsLatitude(first->hemisphere) == IsLatitude(second->hemisphere))
        return std::nullopt;
    if (IsLatitude(first->hemisphere) || (second->hemisphere != 0 && !IsLatitude(second->hemisphere)))
        return PastedPair{second->degrees, first->degrees, true};
    return PastedPair{first->degrees, second->degrees, true};
}

bool HasDmsMark(std::string_view line)
{
    return line.find_first_of("'\"") != std::string_view::npos || line.find("°") != std::string_view::npos ||
           line.find("º") != std::string_view::npos;
}

}  // namespace

std::optional<PastedPair> ReadPastedPair(std::string_view text)
{
    std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    line = TrimBlanks(line);
    if (HasDmsMark(line))
        return ReadDms(line);
    if (line.find('\t') != std::string_view::npos)
        return SplitAt(line, '\t', true);
    if (line.find(';') != std::string_view::npos)
        return SplitAt(line, ';', true);
    // Two numbers between blanks, decimal commas allowed; else a comma between
    // numbers with decimal points.
    if (const std::size_t blank = line.find_first_of(' '); blank != std::string_view::npos) {
        const std::string_view rest = TrimBlanks(line.substr(blank));
        if (rest.find(' ') == std::string_view::npos && line.substr(0, blank).back() != ',')
            if (std::optional<PastedPair> pair = SplitAt(line, ' ', true))
                return pair;
    }
    return SplitAt(line, ',', false);
}

}  // namespace orvalis::entry
