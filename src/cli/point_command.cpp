#include <iostream>
#include <optional>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "entry/dms.h"
#include "entry/geographic_range.h"
#include "entry/number_text.h"
#include "files/conversion_frame.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::cli {
namespace {

constexpr std::string_view kHelpStart = R"(Usage: orvalis-cli point --from SYS --to SYS [--no-round] [--dms]
                         [--grid FILE[:FROM:TO]]... [--grid-fallback] [X Y]

Converts one coordinate pair, or one pair per line of standard input ("X Y" or
"X,Y") when X Y are not given, and prints "X Y" per line.

)";

constexpr std::string_view kHelpEnd = R"(  --no-round            print the unrounded result, with the digits that read
                        back as exactly the same number; by default the result
                        is rounded as the window rounds it (centimetres or
                        metres, 8 or 6 decimals of a degree) and printed with up
                        to 15 significant digits
  --dms                 for geographic output also print degrees, minutes and
                        seconds of the longitude and of the latitude

X is the easting or the longitude, Y the northing or the latitude, in metres or
decimal degrees (east and north positive). Geographic input must lie strictly
between -180 and 360 (longitude) and -90 and 90 (latitude). A point outside the
area of validity of the Gauss-Boaga corrections prints -1 -1 with a message; a
point the engine cannot convert prints an empty line, with a message.

Exit status: 0 all converted; 1 a message (a refused value, a line that is not
a pair or a point no grid covers stops the run, a point outside the area or
one that cannot be converted is printed as -1 -1 or an empty line and the run
goes on); 2 usage error; 3 a grid file that cannot be used, or standard output could
not be written.

Examples:
  orvalis-cli point --from utm:33:ed50 --to geo:ed50 654851 4555903
  orvalis-cli point --from geo:wgs84 --to gb:east --dms 12.5 41.9
  orvalis-cli point --from EPSG:23033 --to EPSG:4326 654851 4555903
  printf '1520000 5030000\n1530000,5040000\n' | orvalis-cli point --from gb:west --to utm:32:wgs84
  orvalis-cli point --from gb:east --to italy:rdn2008 --grid roma40-rdn2008.gsb 2312000 4640000
)";

std::string Format(double value, bool round)
{
    return round ? entry::FormatGeneral15(value) : entry::FormatShortest(value);
}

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
PairResult Result(double x, double y, convert::PointStatus status, const std::string& where, bool round, bool dms,
                  int language)
{
    // A point outside the area is shown as the marker the window shows.
    if (status == convert::PointStatus::OutsideArea)
        x = y = -1.0;
    PairResult result{PairOutcome::Written, Format(x, round) + ' ' + Format(y, round), ""};
    if (status == convert::PointStatus::NotConvertible) {
        // No number that could pass for a result: an empty line, so that
        // output lines still match input lines.
        result.line.clear();
        result.outcome = PairOutcome::Flagged;
        result.message = where + std::string(text::LoadString(text::kPointNotConvertible + language));
        return result;
    }
    if (dms) {
        AppendDms(result.line, x);
        AppendDms(result.line, y);
    }
    if (status == convert::PointStatus::OutsideArea) {
        result.outcome = PairOutcome::Flagged;
        result.message = where + std::string(text::LoadString(text::kOutsideArea + language));
    }
    return result;
}

}  // namespace

int RunPoint(std::span<const char* const> tokens)
{
    static constexpr std::string_view kValues[] = {"--from", "--to", "--grid"};
    static constexpr std::string_view kFlags[] = {"--no-round", "--dms", "--grid-fallback"};
    const Arguments arguments(tokens, kValues, kFlags);
    if (arguments.Help()) {
        std::cout << kHelpStart << SystemOptionsHelp() << GridOptionsHelp() << kHelpEnd;
        return kCompleted;
    }
    const files::PanelSelection from = SystemArgument(arguments.Required("--from"), "--from");
    const files::PanelSelection to = SystemArgument(arguments.Required("--to"), "--to");
    const bool round = !arguments.Flag("--no-round");
    const bool dms = arguments.Flag("--dms") && to.system == files::PanelSystem::Geographic;
    const int language = LanguageFromEnvironment();
    std::optional<convert::ConversionOptions> options = GridOptions(arguments, language);
    if (!options)
        return kFileFailed;
    options->round = round;
    const files::ConversionFrame frame(from, to, *options);

    std::vector<double> x;
    std::vector<double> y;
    std::vector<convert::PointStatus> status;
    const int exit_status = ForEachPair(arguments.Positional(), kPairsAtOnce, [&](std::span<const PairInput> pairs,
                                                                 std::span<PairResult> results) {
        // Geographic input is checked as the Points tab checks it: the first
        // pair refused ends what is converted.
        std::size_t count = pairs.size();
        for (std::size_t i = 0; i < pairs.size() && from.system == files::PanelSystem::Geographic; ++i) {
            if (const std::optional<int> refusal = entry::CheckGeographicPoint(pairs[i].x, pairs[i].y)) {
                results[i] = {PairOutcome::Stop, "", pairs[i].where + std::string(text::LoadString(*refusal + language))};
                count = i;
                break;
            }
        }
        x.resize(count);
        y.resize(count);
        status.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            x[i] = pairs[i].x;
            y[i] = pairs[i].y;
        }
        frame.Convert(x, y, status);
        for (std::size_t i = 0; i < count; ++i) {
            // A point no grid covers ends what is converted, naming it.
            if (status[i] == convert::PointStatus::OutsideGrids) {
                results[i] = {PairOutcome::Stop, "",
                              pairs[i].where + std::string(text::LoadString(text::kOutsideGrids + language)) + ": " +
                                  entry::FormatShortest(pairs[i].x) + ' ' + entry::FormatShortest(pairs[i].y)};
                break;
            }
            results[i] = Result(x[i], y[i], status[i], pairs[i].where, round, dms, language);
        }
    });
    ReportFallbacks(frame, language);
    return exit_status;
}

}  // namespace orvalis::cli
