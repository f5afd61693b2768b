// libFuzzer target: the parsing of one line of an ASCII-delimited file.
// Checks that the pieces put back together give the line, that a refused
// number lies inside the line, and that numbers (the line's values among
// them) read and write byte for byte as atof and printf("%f") do in the C
// locale; its first eight bytes, taken as
// a double, are written as printf does too.
#include <locale.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "files/csv_line.h"
#include "files/number_text.h"

namespace {

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

void CheckFixed6(double value)
{
    char mine[orvalis::files::kMaxFixed6Length];
    const std::string_view formatted(mine, orvalis::files::FormatFixed6(mine, value));
    char reference[400];
    const locale_t previous = uselocale(CLocale());
    const int n = std::snprintf(reference, sizeof reference, "%f", value);
    uselocale(previous);
    if (formatted != std::string_view(reference, static_cast<std::size_t>(n))) {
        std::fprintf(stderr, "FormatFixed6(%a) = '%.*s', printf gives '%s'\n", value,
                     static_cast<int>(formatted.size()), formatted.data(), reference);
        std::abort();
    }
}

// A value read from the text, bit for bit what strtod reads in the C locale.
void CheckValue(std::string_view text, double got, const char* reader = "ParseCsvLine")
{
    const std::string copy(text);
    const double expected = strtod_l(copy.c_str(), nullptr, CLocale());
    if (std::memcmp(&expected, &got, sizeof got) != 0 && !(expected != expected && got != got)) {
        std::fprintf(stderr, "%s('%s') = %a, atof gives %a\n", reader, copy.c_str(), got, expected);
        std::abort();
    }
}

void CheckNumber(std::string_view text)
{
    const double got = orvalis::files::ReadNumber(text);
    CheckValue(text, got, "ReadNumber");
    CheckFixed6(got);
}

// Any bit pattern, and the same significand moved to where six decimals
// matter: exponents from 2^-30 to 2^49, across the end of the integer path.
void CheckFixed6Bits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    CheckFixed6(value);
    const std::uint64_t exponent = 1023 - 30 + (bits >> 52 & 0x7ff) % 80;
    const std::uint64_t moved = (bits & 0x800fffffffffffff) | exponent << 52;
    std::memcpy(&value, &moved, sizeof value);
    CheckFixed6(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const orvalis::files::CsvLineParse parse = orvalis::files::ParseCsvLine(line);
    const auto inside = [&](std::string_view part) {
        return part.data() >= line.data() && part.data() + part.size() <= line.data() + line.size();
    };
    if (parse.line) {
        const orvalis::files::CsvLine& pieces = *parse.line;
        const std::string joined = std::string(pieces.first) + std::string(pieces.separator) +
                                   std::string(pieces.second) + std::string(pieces.rest);
        if (joined != line || pieces.separator.empty())
            std::abort();
        const std::pair<std::string_view, double> numbers[] = {{pieces.first, pieces.first_value},
                                                                 {pieces.second, pieces.second_value}};
        for (const auto& [number, value] : numbers) {
            std::string dotted(number);
            if (pieces.decimal_comma)
                dotted[dotted.find(',')] = '.';
            CheckNumber(dotted);
            CheckValue(dotted, value);
        }
    } else if (!parse.bad_number.empty() && !inside(parse.bad_number)) {
        std::abort();
    }
    // atof's reading of any text, not only of number characters.
    CheckNumber(line.substr(0, line.find('\0')));
    // The first eight bytes as a double.
    if (size >= sizeof(std::uint64_t)) {
        std::uint64_t bits;
        std::memcpy(&bits, data, sizeof bits);
        CheckFixed6Bits(bits);
    }
    return 0;
}
