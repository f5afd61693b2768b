/*
 * Converts coordinate pairs, with heights if given, from one system to another. RunPoint turns the
 * arguments into two systems, conversion options and a number form, and builds one frame that
 * serves the whole run. ForEachPair then calls a lambda for each block: it checks geographic
 * input, copies the pairs into arrays, converts them in place and has Result turn the numbers and
 * statuses into output lines and messages. The arrays must keep equal lengths, and the frame
 * gathers the grid fallbacks that are reported after the last pair.
 */
#include <algorithm>
#include <iostream>
#include <limits>
#include <optional>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "entry/dms.h"
#include "entry/geographic_range.h"
#include "entry/number_text.h"
#include "convert/method.h"
#include "files/conversion_frame.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::cli {
namespace {

// The help is in two parts because the options shared with other commands are printed between
// them.
constexpr std::string_view kHelpStart = R"(Usage: orvalis-cli point --from SYS --to SYS [--no-round | --decimals N]
                         [--dms] [--explain] [--grid FILE[:FROM:TO]]...
                         [--grid-fallback] [--local LOCAL.json]
                         [--geoid FILE | --keep-heights] [--lang it|en]
                         [X Y [H]]

Converts one coordinate pair, or one pair per line of standard input ("X Y" or
"X,Y") when X Y are not given, and prints "X Y" per line. A height H after the
pair ("X Y H", "X,Y,H") is converted with it and printed after it (see
--geoid).

)";

constexpr std::string_view kHelpEnd = R"(  --no-round            print the unrounded result, with the digits that read
                        back as exactly the same number; by default the result
                        is rounded as the window rounds it (centimetres or
                        metres, 8 or 6 decimals of a degree; through a grid
                        millimetres and 8 decimals) and printed with up to 15
                        significant digits
  --decimals N          print every number with N decimals (0 to 12), in place
                        of the rounding
  --explain             after each point, a line on standard error with how it
                        was converted and the accuracy to expect, e.g. "local
                        corrections (region 5): ±5 m"
  --dms                 for geographic output also print degrees, minutes and
                        seconds of the longitude and of the latitude
  --lang it|en          language of the messages; by default Italian when the
                        environment's language (LC_ALL, LC_MESSAGES, LANG)
                        starts with "it", else English

X is the easting or the longitude, Y the northing or the latitude, in metres or
decimal degrees (east and north positive). Geographic input must lie strictly
between -180 and 360 (longitude) and -90 and 90 (latitude). A point outside the
area of validity of the local corrections, on a conversion that needs them,
prints -1 -1 with a message. Input its system cannot hold prints an empty line
with a message: a Gauss-Boaga easting of the other zone (the message names it), a
projected point more than 10 degrees of longitude from its zone's central
meridian, longitude and latitude that look exchanged. A point the engine cannot
convert prints an empty line with a message too: no number that could pass for
a result.

Exit status: 0 all converted; 1 a message (a refused value, a line that is not
a pair or a point no grid or geoid grid covers stops the run, a point outside
the area or one that cannot be converted is printed as -1 -1 or an empty line
and the run goes on, and so is a point outside a local transformation's area,
as -1 -1); 2 usage error (heights between kinds without --geoid or
--keep-heights among them); 3 a grid file, geoid or local transformation that
cannot be used, or standard output could not be written; 4 internal error (a
fault of the program: please report it).

Examples:
  orvalis-cli point --from utm:33:ed50 --to geo:ed50 654851 4555903
  orvalis-cli point --from geo:wgs84 --to gb:east --dms 12.5 41.9
  orvalis-cli point --from EPSG:23033 --to EPSG:4326 654851 4555903
  printf '1520000 5030000\n1530000,5040000\n' | orvalis-cli point --from gb:west --to utm:32:wgs84
  orvalis-cli point --from gb:east --to italy:rdn2008 --grid roma40-rdn2008.gsb 2312000 4640000
  orvalis-cli point --from geo:wgs84 --to gb:east --geoid /usr/share/proj/egm96_15.gtx 12.5 41.9 120.5
)";

// How the numbers are printed: rounded as the window rounds them, unrounded
// with the shortest digits, or with a number of decimals.
struct NumberForm {
    // Only chooses the digits printed here; the rounding itself is done by the conversion, which
    // gets the same choice through its options.
    bool round = true;
    // When set, takes the place of round in Format.
    std::optional<int> decimals;
};

std::string Format(double value, const NumberForm& form)
{
    if (form.decimals)
        return entry::FormatFixed(value, *form.decimals);
    return form.round ? entry::FormatGeneral15(value) : entry::FormatShortest(value);
}

// Adds three fields, each after a space, so the line must already hold the pair. For 12.5 they are
// 12, 30 and 0.
void AppendDms(std::string& line, double value)
{
    const entry::Dms dms = entry::DegToDms(value);
    for (double part : {dms.degrees, dms.minutes, dms.seconds}) {
        line += ' ';
        line += entry::FormatGeneral15(part);
    }
}

// Pairs of standard input converted at once, as arrays.
constexpr std::size_t kPairsAtOnce = 4096;

// The output line of a converted point, and its message.
PairResult Result(const PairInput& pair, double x, double y, double h, convert::PointStatus status,
                  const convert::Conversion& conversion, const NumberForm& form, bool dms, int language)
{
    const std::string& where = pair.where;
    // A point outside the area (of the corrections or of the local
    // transformation) is shown as the marker the window shows.
    const bool marked =
        status == convert::PointStatus::OutsideArea || status == convert::PointStatus::OutsideLocal;
    // The conversion leaves NaN in a refused point, which is replaced here before the line is
    // built. The marker goes through Format like any number, so with two decimals it reads "-1.00
    // -1.00".
    if (marked)
        x = y = -1.0;
    PairResult result{PairOutcome::Written, Format(x, form) + ' ' + Format(y, form), ""};
    // A refused point gets no height field, not even beside the marker.
    if (pair.h && status == convert::PointStatus::Converted)
        result.line += ' ' + Format(h, form);
    if (status != convert::PointStatus::Converted) {
        // A refused point prints an empty line (or the marker), never a
        // number that could pass for a result, so that output lines still
        // match input lines.
        if (!marked)
            result.line.clear();
        // Flagged keeps the run going; the statuses that must stop it are handled by the caller
        // and do not reach this function.
        result.outcome = PairOutcome::Flagged;
        result.message =
            where + std::string(text::LoadString(convert::RefusalMessage(status, conversion.From()) + language));
    }
    // Replaces the general message set just above with one that carries the transformation's
    // values and the input pair.
    if (status == convert::PointStatus::OutsideLocal) {
        const std::vector<std::string> values = files::OutsideLocalValues(conversion, {});
        result.message = where + text::Format(text::LoadString(text::kOutsideLocal + language), values) + ": " +
                         entry::FormatShortest(pair.x) + ' ' + entry::FormatShortest(pair.y);
    }
    // The marker gets its degrees, minutes and seconds too, so it has as many of these fields as a
    // converted point. A line left empty stays empty.
    if (dms && (status == convert::PointStatus::Converted || marked)) {
        AppendDms(result.line, x);
        AppendDms(result.line, y);
    }
    return result;
}

}  // namespace

// Returns the status of ForEachPair, or kFileFailed when the options cannot be made ready. Wrong
// usage leaves as a UsageError for main to report.
int RunPoint(std::span<const char* const> tokens)
{
    // The options that take a value, joined at compile time from this command's own and the shared
    // lists; kFlags below holds those that stand alone. Arguments needs both to tell an option's
    // value from a coordinate.
    static constexpr auto kValues = WithConversionOptions(
        WithConversionOptions(std::to_array<std::string_view>({"--from", "--to", "--decimals", "--lang"}), kHeightValues),
        kConversionValues);
    static constexpr auto kFlags = WithConversionOptions(
        WithConversionOptions(std::to_array<std::string_view>({"--no-round", "--dms", "--explain"}), kHeightFlags),
        kConversionFlags);
    const Arguments arguments(tokens, kValues, kFlags);
    if (arguments.Help()) {
        std::cout << kHelpStart << SystemOptionsHelp() << ConversionOptionsHelp() << HeightOptionsHelp() << kHelpEnd;
        return kCompleted;
    }
    const files::PanelSelection from = SystemArgument(arguments.Required("--from"), "--from");
    const files::PanelSelection to = SystemArgument(arguments.Required("--to"), "--to");
    NumberForm form{.round = !arguments.Flag("--no-round"), .decimals = DecimalsOption(arguments)};
    // form.round is false here only through --no-round, so this means that both options were
    // given.
    if (form.decimals && !form.round)
        throw UsageError(text::kOptionsExclude, {"--decimals", "--no-round"});
    // N decimals in place of the rounding.
    const bool round = form.round && !form.decimals;
    const bool explain = arguments.Flag("--explain");
    // For projected output --dms has no effect and is not an error.
    const bool dms = arguments.Flag("--dms") && to.system == files::PanelSystem::Geographic;
    const int language = LanguageOption(arguments);
    std::optional<convert::ConversionOptions> options = ConversionOptionsOf(arguments, from, to, language);
    if (!options)
        return kFileFailed;
    // With --decimals this is false, so that the conversion does not round its steps first and the
    // result a second time to the decimals asked for.
    options->round = round;
    // The conversion rounds the value and Format prints it with the same number of decimals. The
    // help's range of 0 to 12 fits the narrower type.
    if (form.decimals)
        options->decimals = static_cast<std::uint8_t>(*form.decimals);
    // Built once the options are complete, since they are handed over here. It lives until the end
    // of the function because its count of fallbacks is read after the run.
    const files::ConversionFrame frame(from, to, *options);

    // Kept outside the lambda, so that their memory is used again from block to block.
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> h;
    std::vector<convert::PointStatus> status;
    std::vector<convert::PointMethod> methods;
    // Leaves the results after a Stop at their defaults, which ForEachPair never reads.
    const auto convert_pairs = [&](std::span<const PairInput> pairs, std::span<PairResult> results) {
        // Geographic input is checked as the Points tab checks it: the first
        // pair refused ends what is converted.
        std::size_t count = pairs.size();
        for (std::size_t i = 0; i < pairs.size() && from.system == files::PanelSystem::Geographic; ++i) {
            if (const std::optional<int> refusal = entry::CheckGeographicPoint(pairs[i].x, pairs[i].y)) {
                // With the third pair refused, count becomes 2: the first two are still converted
                // and written, then this message ends the run.
                results[i] = {PairOutcome::Stop, "", pairs[i].where + std::string(text::LoadString(*refusal + language))};
                count = i;
                break;
            }
        }
        // Looks only at the pairs that will be converted, so a height on the refused pair or after
        // it does not turn the block into a 3D one.
        const bool heights =
            std::any_of(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(count),
                        [](const PairInput& pair) { return pair.h.has_value(); });
        // Whether there are heights is known only from the pairs, so the check cannot be made with
        // the other options. It comes before the conversion, which throws std::logic_error for
        // heights that need a geoid it does not have; main would call that an internal error. As a
        // UsageError the refusal ends with kUsage and the hint on help.
        if (heights) {
            try {
                options::CheckHeights(frame, kConversionOptionNames);
            } catch (const text::TextError& error) {
                throw UsageError(error);
            }
        }
        // The conversion refuses arrays of unequal length. Only the heights and the methods may be
        // empty instead, which means that they are not wanted.
        x.resize(count);
        y.resize(count);
        // None: a 2D conversion. A pair without a height among others has NaN.
        h.assign(heights ? count : 0, std::numeric_limits<double>::quiet_NaN());
        status.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Copied because the conversion overwrites its arrays, while the messages below still
            // show the input.
            x[i] = pairs[i].x;
            y[i] = pairs[i].y;
            if (heights && pairs[i].h)
                h[i] = *pairs[i].h;
        }
        // Without --explain the array is empty and the conversion records no method for the
        // points.
        methods.resize(explain ? count : 0);
        frame.Convert(x, y, h, status, methods);
        for (std::size_t i = 0; i < count; ++i) {
            // A point no grid covers ends what is converted, naming it; so
            // does one outside the geoid grid.
            if (status[i] == convert::PointStatus::OutsideGrids || status[i] == convert::PointStatus::OutsideGeoid) {
                std::string refusal;
                if (status[i] == convert::PointStatus::OutsideGrids) {
                    refusal = text::LoadString(text::kOutsideGrids + language);
                } else {
                    // This status arises only where a geoid was sampled, so the pointer is set.
                    const std::string values[] = {frame.Options().geoid->name()};
                    refusal = text::Format(text::LoadString(text::kOutsideGeoid + language), values);
                }
                results[i] = {PairOutcome::Stop, "",
                              pairs[i].where + refusal + ": " + entry::FormatShortest(pairs[i].x) + ' ' +
                                  entry::FormatShortest(pairs[i].y)};
                // The points after this one have been converted already, but their results are
                // dropped.
                break;
            }
            // Neither the 0.0 of a block without heights nor the NaN of a pair without one is
            // printed: Result looks at the pair's own height first.
            results[i] = Result(pairs[i], x[i], y[i], heights ? h[i] : 0.0, status[i], frame, form, dms, language);
            // Only a converted point has a method to describe; for a refused one the conversion
            // clears it.
            if (explain && status[i] == convert::PointStatus::Converted)
                results[i].note = convert::DescribeMethod(methods[i], language);
        }
    };
    // The last argument lets a height be given. The status is held while the fallbacks are
    // reported, since their count is complete only after the last block.
    const int exit_status = ForEachPair(arguments.Positional(), kPairsAtOnce, convert_pairs, true);
    ReportFallbacks(frame, language);
    return exit_status;
}

}  // namespace orvalis::cli
