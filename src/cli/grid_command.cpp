/*
 * Shifts longitude, latitude pairs through one NTv2 grid file, forward or inverse. The options are
 * read first, then the grid is opened once, before any pair is looked at. ForEachPair supplies the
 * pairs in blocks and writes the results, while the lambda given to it does the shifting with the
 * shifter and direction held by RunGrid. A point that is not shifted is flagged and the run goes
 * on; a grid that cannot be opened ends it with kFileFailed.
 */
#include <iostream>
#include <optional>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "entry/number_text.h"
#include "files/grid_file.h"
#include "grids/grid.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::cli {
namespace {

constexpr std::string_view kHelp = R"(Usage: orvalis-cli grid --grid FILE [--inverse] [--lang it|en] [LON LAT]

Shifts one longitude, latitude pair in decimal degrees (east and north
positive), or one pair per line of standard input ("LON LAT" or "LON,LAT") when
LON LAT are not given, through one NTv2 grid file, as PROJ's hgridshift does,
and prints "LON LAT" per line with the digits that read back as exactly the
same numbers: for checking a grid, or this program, against other tools.

  --grid FILE           the NTv2 grid file (.gsb)
  --inverse             shift back, from the grid's SYSTEM_T to its SYSTEM_F
                        (by PROJ's iteration); by default from SYSTEM_F to
                        SYSTEM_T
  --lang it|en          language of the messages; by default Italian when the
                        environment's language (LC_ALL, LC_MESSAGES, LANG)
                        starts with "it", else English

A point the grid does not cover, or one PROJ refuses, prints nan nan with a
message and the run goes on.

Exit status: 0 all shifted; 1 a message (a line that is not a pair stops the
run, a point not shifted is printed as nan nan and the run goes on); 2 usage
error; 3 a grid file that cannot be used, or standard output could not be
written; 4 internal error (a fault of the program: please report it).

Examples:
  orvalis-cli grid --grid /usr/share/proj/BETA2007.gsb 10 52
  echo 10 52 0 0 | cct +proj=hgridshift +grids=/usr/share/proj/BETA2007.gsb
  printf '12.5 41.5\n13 42\n' | orvalis-cli grid --grid roma40.gsb --inverse
)";

}  // namespace

int RunGrid(std::span<const char* const> tokens)
{
    static constexpr std::string_view kValues[] = {"--grid", "--lang"};
    static constexpr std::string_view kFlags[] = {"--inverse"};
    const Arguments arguments(tokens, kValues, kFlags);
    if (arguments.Help()) {
        std::cout << kHelp;
        return kCompleted;
    }
    // Asked for after the help, so that "grid --help" needs no grid file.
    const std::string path = arguments.Required("--grid");
    const grids::Direction direction = arguments.Flag("--inverse") ? grids::Direction::Inverse
                                                                   : grids::Direction::Forward;
    const int language = LanguageOption(arguments);
    // Optional, so that both are built inside the try and outlive it. The shifter is declared
    // second and so destroyed first, while the grid it was built from still exists.
    std::optional<grids::Grid> grid;
    std::optional<grids::GridShifter> shifter;
    try {
        grid.emplace(path);
        shifter.emplace(*grid);
    } catch (const grids::GridError& error) {
        // Only a failure on opening is caught here; a GridError thrown during a shift goes up to
        // main, which gives it the same status.
        Error(files::GridErrorMessage(error).Text(language));
        return kFileFailed;
    }

    // Pairs of standard input are handed over as they arrive, up to this many at once.
    constexpr std::size_t kPairsAtOnce = 4096;
    return ForEachPair(arguments.Positional(), kPairsAtOnce, [&](std::span<const PairInput> pairs, std::span<PairResult> results) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            // A copy for Shift to work on, so that the message below can still show the pair as it
            // was given.
            grids::LonLat point{pairs[i].x, pairs[i].y};
            const grids::ShiftStatus status = shifter->Shift(point, direction);
            // The line is set whatever the status: a point not shifted keeps it, so output lines
            // still match input lines.
            results[i] = {PairOutcome::Written, entry::FormatShortest(point.lon) + ' ' + entry::FormatShortest(point.lat),
                          ""};
            if (status == grids::ShiftStatus::Shifted)
                continue;
            const std::string pair = entry::FormatShortest(pairs[i].x) + ' ' + entry::FormatShortest(pairs[i].y);
            // Flagged and not Stop: ForEachPair still writes the line and goes on, and the exit
            // status tells of it at the end.
            results[i].outcome = PairOutcome::Flagged;
            results[i].message =
                pairs[i].where + (status == grids::ShiftStatus::OutsideGrid
                                      ? std::string(text::LoadString(text::kOutsideGrids + language)) + ": " + pair
                                      : "PROJ cannot shift the point " + pair);
        }
    });
}

}  // namespace orvalis::cli
