#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "files/string_table.h"

namespace orvalis::cli {
namespace {

bool Contains(std::span<const std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool LooksLikeNumber(std::string_view token)
{
    return token.size() > 1 && token[0] == '-' &&
           (std::isdigit(static_cast<unsigned char>(token[1])) || token[1] == '.');
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

int DatumIndex(std::string_view name, std::string_view what)
{
    if (name == "ed50")
        return 0;
    if (name == "roma40")
        return 1;
    if (name == "wgs84")
        return 2;
    throw UsageError(std::string(what) + ": unknown datum '" + std::string(name) + "' (ed50, roma40 or wgs84)");
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

Arguments::Arguments(std::span<const char* const> tokens, std::span<const std::string_view> with_value,
                     std::span<const std::string_view> flags)
{
    bool options_ended = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        if (options_ended || token.size() < 2 || token[0] != '-' || LooksLikeNumber(token)) {
            positional_.emplace_back(token);
            continue;
        }
        if (token == "--") {
            options_ended = true;
            continue;
        }
        if (token == "--help" || token == "-h") {
            help_ = true;
            continue;
        }
        const std::size_t equals = token.find('=');
        const std::string_view name = token.substr(0, equals);
        if (Contains(with_value, name)) {
            if (equals != std::string_view::npos) {
                values_.emplace_back(name, token.substr(equals + 1));
            } else if (i + 1 < tokens.size()) {
                values_.emplace_back(name, tokens[++i]);
            } else {
                throw UsageError("option " + std::string(name) + " needs a value");
            }
        } else if (Contains(flags, name) && equals == std::string_view::npos) {
            flags_.emplace_back(name);
        } else {
            throw UsageError("unknown option " + std::string(token));
        }
    }
}

bool Arguments::Flag(std::string_view name) const
{
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

std::optional<std::string> Arguments::Value(std::string_view name) const
{
    // The last one given counts, as usual on command lines.
    for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
        if (it->first == name)
            return it->second;
    }
    return std::nullopt;
}

std::string Arguments::Required(std::string_view name) const
{
    std::optional<std::string> value = Value(name);
    if (!value)
        throw UsageError("option " + std::string(name) + " is required");
    return *value;
}

std::optional<double> ParseNumber(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double NumberArgument(std::string_view text, std::string_view what)
{
    const std::optional<double> value = ParseNumber(text);
    if (!value)
        throw UsageError(std::string(what) + ": not a number: '" + std::string(text) + "'");
    return *value;
}

int IntegerArgument(std::string_view text, std::string_view what)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        throw UsageError(std::string(what) + ": not an integer: '" + std::string(text) + "'");
    return value;
}

files::PanelSelection ParseSystem(std::string_view text, std::string_view what)
{
    const std::string lower = Lower(text);
    const std::string_view sys = lower;
    files::PanelSelection panel;
    if (sys == "gb:32" || sys == "gb:west" || sys == "gb:33" || sys == "gb:east") {
        // Gauss-Boaga fixes its datum list on ROMA40.
        panel.system = 0;
        panel.gb_zone = sys == "gb:33" || sys == "gb:east" ? 1 : 0;
        panel.datum = 1;
        return panel;
    }
    if (sys.starts_with("geo:")) {
        panel.system = 1;
        panel.datum = DatumIndex(sys.substr(4), what);
        return panel;
    }
    if (sys.starts_with("utm:")) {
        const std::string_view rest = sys.substr(4);
        const std::size_t colon = rest.find(':');
        int zone = 0;
        const std::string_view zone_text = rest.substr(0, colon);
        const auto [end, error] = std::from_chars(zone_text.data(), zone_text.data() + zone_text.size(), zone);
        if (colon == std::string_view::npos || error != std::errc{} || end != zone_text.data() + zone_text.size() ||
            zone < 1 || zone > 60)
            throw UsageError(std::string(what) + ": '" + std::string(text) + "' is not utm:ZONE:DATUM with ZONE 1..60");
        panel.system = 2;
        panel.utm_zone = zone - 1;
        panel.datum = DatumIndex(rest.substr(colon + 1), what);
        return panel;
    }
    throw UsageError(std::string(what) + ": unknown system '" + std::string(text) +
                     "' (gb:32, gb:33, gb:west, gb:east, utm:ZONE:DATUM or geo:DATUM)");
}

std::optional<std::pair<double, double>> ParsePairLine(std::string_view line)
{
    std::size_t i = 0;
    const auto skip_blanks = [&] {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
    };
    const auto token = [&] {
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]) && line[i] != ',')
            ++i;
        return ParseNumber(line.substr(start, i - start));
    };
    skip_blanks();
    const std::optional<double> x = token();
    skip_blanks();
    if (i < line.size() && line[i] == ',') {
        ++i;
        skip_blanks();
    }
    const std::optional<double> y = token();
    skip_blanks();
    if (!x || !y || i != line.size())
        return std::nullopt;
    return std::pair{*x, *y};
}

int LanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return std::string_view(value).starts_with("it") ? text::kItalian : text::kEnglish;
    }
    return text::kEnglish;
}

int LanguageOption(const Arguments& arguments)
{
    const std::optional<std::string> lang = arguments.Value("--lang");
    if (!lang)
        return LanguageFromEnvironment();
    if (*lang == "it")
        return text::kItalian;
    if (*lang == "en")
        return text::kEnglish;
    throw UsageError("--lang: '" + *lang + "' is not it or en");
}

}  // namespace orvalis::cli
