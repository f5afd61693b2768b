/*
 * Turns a subcommand's tokens into options, flags and positional values, then into typed values
 * such as numbers, systems, conversion options and a language. Arguments sorts the raw tokens
 * once, and the free functions read from it by option name. Bad input leaves as a UsageError,
 * which keeps a message number and its values rather than finished text, so that it can be worded
 * later in either language. UsageLanguage works on the raw tokens instead, since it must give an
 * answer even when sorting them has failed. The help texts for the same options are built here
 * too.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "cli/commands.h"
#include "entry/number_text.h"
#include "systems/names.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::cli {
namespace {

bool Contains(std::span<const std::string_view> names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Lets "-12.5" and "-.5" through as values, while "-" alone and "-h" fail the test. Only the
// second character is looked at, so "-1abc" passes as well and is left to the number parsing to
// refuse. The cast is needed because std::isdigit is undefined for negative char values.
bool LooksLikeNumber(std::string_view token)
{
    return token.size() > 1 && token[0] == '-' &&
           (std::isdigit(static_cast<unsigned char>(token[1])) || token[1] == '.');
}

}  // namespace

// The message number carries no language: adding a language offset picks the actual string, here
// the English one for what(). The base class is initialised before the members, so `values` is
// still whole when it is formatted and is moved from only afterwards.
UsageError::UsageError(int message, std::vector<std::string> values)
    : std::runtime_error(text::Format(text::LoadString(message + text::kEnglish), values)),
      message_(message),
      values_(std::move(values))
{
}

// Only the option name is stored as a value; Text appends the cause as the last one, once the
// language is known.
UsageError::UsageError(std::string_view option, const text::TextError& cause)
    : std::runtime_error(std::string(option) + ": " + cause.what()),
      message_(text::kOptionSays),
      values_{std::string(option)},
      cause_(cause)
{
}

UsageError::UsageError(const text::TextError& cause) : std::runtime_error(cause.what()), message_(0), cause_(cause) {}

std::string UsageError::Text(int language) const
{
    // Zero means that there is no message of its own. The constructor taking just a cause sets
    // both the zero and cause_, which is what makes the dereference valid; a zero given to the
    // first constructor would break that.
    if (message_ == 0)
        return cause_->Text(language);
    // Works on a copy, because the cause's wording depends on the language asked for and Text may
    // be called again with another one.
    std::vector<std::string> values = values_;
    if (cause_)
        values.push_back(cause_->Text(language));
    return text::Format(text::LoadString(message_ + language), values);
}

Arguments::Arguments(std::span<const char* const> tokens, std::span<const std::string_view> with_value,
                     std::span<const std::string_view> flags)
{
    bool options_ended = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        // Tested before anything else, so that after "--" every token is positional, even a second
        // "--" or "--help". An empty token or a lone "-" is positional too.
        if (options_ended || token.size() < 2 || token[0] != '-' || LooksLikeNumber(token)) {
            positional_.emplace_back(token);
            continue;
        }
        if (token == "--") {
            options_ended = true;
            continue;
        }
        // Reading goes on after this, so an unknown option later in the line still throws although
        // help was asked for.
        if (token == "--help" || token == "-h") {
            help_ = true;
            continue;
        }
        // Splits at the first "=" only: "--grid=a=b" gives the name "--grid" and the value "a=b".
        // Without "=", find returns npos and substr then yields the whole token as the name.
        const std::size_t equals = token.find('=');
        const std::string_view name = token.substr(0, equals);
        if (Contains(with_value, name)) {
            if (equals != std::string_view::npos) {
                values_.emplace_back(name, token.substr(equals + 1));
            } else if (i + 1 < tokens.size()) {
                // The next token is taken whatever it looks like, so "--decimals -3" gets "-3" and
                // "--from --to" gets "--to". Advancing i keeps the loop from reading it a second
                // time.
                values_.emplace_back(name, tokens[++i]);
            } else {
                throw UsageError(text::kOptionNeedsValue, {std::string(name)});
            }
        } else if (Contains(flags, name) && equals == std::string_view::npos) {
            flags_.emplace_back(name);
        } else {
            // Also reached by a known flag written with a value: "--grid-fallback=yes" is refused
            // here, quoted whole.
            throw UsageError(text::kUnknownOption, {std::string(token)});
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

std::vector<std::string> Arguments::Values(std::string_view name) const
{
    std::vector<std::string> values;
    for (const auto& [option, value] : values_)
        if (option == name)
            values.push_back(value);
    return values;
}

std::string Arguments::Required(std::string_view name) const
{
    // Only absence throws. An option written as "--from=" counts as given and returns an empty
    // text.
    std::optional<std::string> value = Value(name);
    if (!value)
        throw UsageError(text::kOptionRequired, {std::string(name)});
    return *value;
}

double NumberArgument(std::string_view text, std::string_view what)
{
    const std::optional<double> value = entry::ParseNumber(text);
    if (!value)
        throw UsageError(text::kOptionNotANumber, {std::string(what), std::string(text)});
    return *value;
}

std::optional<int> DecimalsOption(const Arguments& arguments)
{
    const std::optional<std::string> text = arguments.Value("--decimals");
    if (!text)
        return std::nullopt;
    // The integer check comes first, so "3.5" is reported as not an integer, while "13" and "-1"
    // get the range message. An absent option gives no value rather than 0, which is itself a
    // valid choice.
    const int decimals = IntegerArgument(*text, "--decimals");
    if (decimals < 0 || decimals > 12)
        throw UsageError(text::kOptionOutOfRange, {"--decimals", *text, "0", "12"});
    return decimals;
}

int IntegerArgument(std::string_view text, std::string_view what)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" is caught by comparing
    // the end pointer. A number too large for int sets the error and gets the same message.
    // Leading blanks and a "+" are not accepted.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        throw UsageError(text::kOptionNotAnInteger, {std::string(what), std::string(text)});
    return value;
}

files::PanelSelection SystemArgument(std::string_view text, std::string_view what)
{
    try {
        return systems::ParseSystem(text);
    } catch (const text::TextError& error) {
        // Adds the option's name to the parser's error and keeps the error itself, so that its
        // text can still be given in the run's language.
        throw UsageError(what, error);
    }
}

namespace {

// "EPSG:23028..23038  UTM zones 28..38 on ED50", padded for the help's columns.
std::string EpsgLine(const systems::EpsgCodes& codes)
{
    std::string code = "EPSG:" + std::to_string(codes.first);
    if (codes.last != codes.first)
        code += ".." + std::to_string(codes.last);
    // Codes and zones rise together, one by one: 23028..23038 starting at zone 28 ends at 28 + 10
    // = 38.
    const int last_zone = codes.first_zone + (codes.last - codes.first);
    std::string what;
    switch (codes.system) {
        case files::PanelSystem::GaussBoaga:
            what = codes.first_zone == 32 ? "Gauss-Boaga West (gb:32)" : "Gauss-Boaga East (gb:33)";
            break;
        case files::PanelSystem::Utm:
            what = "UTM zones " + std::to_string(codes.first_zone) + ".." + std::to_string(last_zone) + " on " +
                   std::string(systems::Describe(codes.datum)->name);
            break;
        case files::PanelSystem::Geographic:
            what = "geographic " + std::string(systems::Describe(codes.datum)->name);
            break;
        case files::PanelSystem::ItalyZone:
            what = "Italy zone on " + std::string(systems::Describe(codes.datum)->name);
            break;
        case files::PanelSystem::None:
            break;
    }
    // Pads to 19 characters, or to two blanks after a longer code. "EPSG:23028..23038" has 17
    // characters, so with its two blanks it just fills the column.
    code.resize(std::max<std::size_t>(code.size() + 2, 19), ' ');
    return "                          " + code + what + "\n";
}

}  // namespace

std::string SystemOptionsHelp()
{
    std::string help = R"(  --from SYS, --to SYS  input and output system:
                          gb:32, gb:33 (also gb:west, gb:east): Gauss-Boaga, ROMA40
                          utm:ZONE:DATUM   UTM, ZONE 1..60
                          geo:DATUM        longitude, latitude in decimal degrees
                          italy:DATUM      the Italy zone: Transverse Mercator,
                                           central meridian 12E, scale 0.9985,
                                           false easting 7000000 m
                        DATUM is )" + systems::DatumKeys() + R"(.
                        RDN2008 and ETRS89 are on the GRS80 ellipsoid and,
                        unless a grid converts the point, taken equal to WGS84
                        (in Italy they differ from it by well under a metre).
                        Or an EPSG code (where one system has two, one per
                        axis order, both are taken):
)";
    // The lines come from the table of codes, so a new row shows up in the help by itself; a new
    // kind of system also needs its case in EpsgLine.
    for (const systems::EpsgCodes& codes : systems::kEpsgCodes)
        help += EpsgLine(codes);
    help += R"(                        (any case). Coordinates stay easting then northing,
                        longitude then latitude, whatever axis order the EPSG
                        definition gives: cs2cs, which follows it, takes
                        EPSG:4326 as latitude then longitude.
)";
    return help;
}

std::optional<convert::ConversionOptions> ConversionOptionsOf(const Arguments& arguments,
                                                              const files::PanelSelection& from,
                                                              const files::PanelSelection& to, int language)
{
    const options::OptionTexts texts{.grids = arguments.Values(kConversionOptionNames.grid),
                                     .grid_fallback = arguments.Flag(kConversionOptionNames.grid_fallback),
                                     .local = arguments.Value(kConversionOptionNames.local).value_or("")};
    options::OpenedOptions opened;
    try {
        opened = options::OpenConversionOptions(texts, kConversionOptionNames, from, to);
    } catch (const text::TextError& error) {
        throw UsageError(error);
    }
    // Two kinds of failure part here: a thrown TextError becomes a UsageError for the caller to
    // report, while a refusal is printed at once and gives an empty result, which the caller must
    // take as the end of the run.
    if (opened.refusal) {
        Error(opened.refusal->Text(language));
        return std::nullopt;
    }
    // A member of a local object is not moved implicitly on return, so without std::move the
    // options would be copied.
    return std::move(opened.options);
}

std::string_view ConversionOptionsHelp()
{
    return R"(  --grid FILE[:FROM:TO] an NTv2 grid file (.gsb); may be given more than once.
                        A conversion between ROMA40 or ED50 and WGS84, RDN2008
                        or ETRS89 (one datum for the grids) goes through a grid
                        of that pair, forward or inverse, instead of the local
                        corrections: the first given that covers the point. A
                        conversion between ROMA40 and ED50 goes through a grid
                        of that pair, or else through two, ROMA40 <-> RDN2008
                        <-> ED50. The pair comes from the grid's header names
                        (ROMA40, MONTEMAR, ED50, RDN2008, ETRF2000, ETRS89,
                        IGM95, WGS84, ...); for other names state it, e.g.
                        --grid italy.gsb:roma40:rdn2008 (FROM and TO: roma40,
                        ed50, rdn2008, etrs89, wgs84). A point that no grid
                        covers stops the run with a message. A grid file that
                        cannot be used ends the run naming it (status 3).
  --grid-fallback       convert the points no grid covers by the local
                        corrections instead, and say at the end how many
  --local LOCAL.json    apply the local transformation that "orvalis-cli fit"
                        wrote for these systems after the conversion: the
                        results get the accuracy of its control points. A
                        point farther from their centroid than twice the
                        farthest of them stops the run like a point outside
                        the area. A file for other systems, or one that cannot
                        be read, ends the run naming it (status 3).
)";
}

void ReportFallbacks(const convert::Conversion& conversion, int language)
{
    if (const std::size_t count = conversion.FallbackCount(); count > 0) {
        const std::string values[] = {std::to_string(count)};
        Error(text::Format(text::LoadString(text::kGridFallbacks + language), values));
    }
}

std::optional<std::pair<double, double>> ParsePairLine(std::string_view line)
{
    // Both lambdas advance this one position, so the order of the calls below is the grammar of
    // the line.
    std::size_t i = 0;
    const auto skip_blanks = [&] {
        while (i < line.size() && entry::IsBlank(line[i]))
            ++i;
    };
    // Leaves i on the blank or comma that ended the token. As a comma always ends it, "1,5" reads
    // as the pair 1 and 5, not as one decimal number.
    const auto token = [&] {
        const std::size_t start = i;
        while (i < line.size() && !entry::IsBlank(line[i]) && line[i] != ',')
            ++i;
        return entry::ParseNumber(line.substr(start, i - start));
    };
    skip_blanks();
    const std::optional<double> x = token();
    skip_blanks();
    // Takes at most one comma, with or without blanks around it; "10 20", "10,20" and "10 , 20"
    // give the same pair.
    if (i < line.size() && line[i] == ',') {
        ++i;
        skip_blanks();
    }
    const std::optional<double> y = token();
    skip_blanks();
    // Checking that the whole line was used refuses trailing text: "1 2 3" stops at the "3" and
    // gives nothing.
    if (!x || !y || i != line.size())
        return std::nullopt;
    return std::pair{*x, *y};
}

int LanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is not empty decides, even when it is not Italian: with LC_ALL=C
        // and LANG=it_IT the result is English.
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
    if (const std::optional<int> language = text::LanguageNamed(*lang))
        return *language;
    // A wrong name is an error here and does not fall back to the environment.
    throw UsageError(text::kNotALanguage, {"--lang", *lang});
}

// Here the first valid --lang decides, whereas LanguageOption goes by the last one given. Nothing
// throws for a bad or missing value: the scan just moves on, since an error is already being
// reported.
int UsageLanguage(std::span<const char* const> tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        if (token == "--")
            break;
        std::optional<std::string_view> value;
        if (token.starts_with("--lang="))
            value = token.substr(7);
        else if (token == "--lang" && i + 1 < tokens.size())
            value = tokens[i + 1];
        if (const std::optional<int> language = value ? text::LanguageNamed(*value) : std::nullopt)
            return *language;
    }
    return LanguageFromEnvironment();
}

}  // namespace orvalis::cli
