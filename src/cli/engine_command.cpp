/*
 * Hands the command line's two coordinate frames and each pair to the projection engine and prints
 * the resulting pair with the engine's error code. RunEngine parses the options once into two
 * Frames and sets up a single Engine. It then gives ForEachPair a converter that captures all of
 * them by reference. A failing conversion is data here: it shows in the third column and does not
 * touch the exit status. Report modes and state-plane files must be set before the first Convert,
 * so both calls come before the pairs are read.
 */
#include <array>
#include <cmath>
#include <iostream>
#include <limits>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "engine/engine.h"
#include "entry/number_text.h"
#include "text/messages.h"

namespace orvalis::cli {
namespace {

// The defaults and the limit of 15 parameters given here are coded separately in RunEngine and
// ParameterList; change them together.
constexpr std::string_view kHelp =
    R"(Usage: orvalis-cli engine --in-sys N --in-zone N --in-unit N --in-datum N [--in-parm P0,...,P14]
                          --out-sys N --out-zone N --out-unit N --out-datum N [--out-parm P0,...,P14]
                          [--err-mode N --err-file F] [--parm-mode N --parm-file F]
                          [--nad27 F --nad83 F] [X Y]

Calls the projection engine directly with every argument of its entry
convcoord, for the pair X Y or, when it is not given, for one pair per line of
standard input ("X Y" or "X,Y"). Prints "X Y ERR" per pair: the output pair,
with the digits that read back as exactly the same numbers, and the engine's
error code (0 success). When the engine fails early the pair prints as nan nan.
One engine serves the whole run, so a set-up is repeated only when its
arguments change.

  --in-sys, --out-sys      projection code 0..31 (0 geographic, 1 UTM,
                           9 Transverse Mercator, 31 Gauss-Boaga, ...)
  --in-zone, --out-zone    zone (UTM, Gauss-Boaga, state plane)
  --in-unit, --out-unit    0 radians, 1 US feet, 2 metres, 3 arc seconds,
                           4 degrees, 5 international feet, 6 state-plane unit
  --in-datum, --out-datum  datum and ellipsoid code (4 ED50, 12 WGS84,
                           20 ROMA40, ...)
  --in-parm, --out-parm    up to 15 projection parameters, comma-separated;
                           missing ones are 0
  --err-mode, --parm-mode  error lines and parameter reports: 0 screen, 1 file,
                           2 both, -1 none (the default)
  --err-file, --parm-file  report file names, appended to
  --nad27, --nad83         state-plane parameter files

Exit status: 0 every pair was passed to the engine (failures show in ERR);
1 a line that is not a pair stops the run; 2 usage error; 3 standard output
could not be written; 4 internal error (a fault of the program: please report
it).

Examples:
  orvalis-cli engine --in-sys 1 --in-zone 33 --in-unit 2 --in-datum 4 \
                     --out-sys 0 --out-zone 0 --out-unit 4 --out-datum 12 654851 4555903
  orvalis-cli engine --in-sys 0 --in-zone 0 --in-unit 4 --in-datum 12 \
                     --out-sys 9 --out-zone 0 --out-unit 2 --out-datum 12 \
                     --out-parm 0,0,0.9996,0,15000000,0,500000 < lonlat.txt
)";

// Splits a comma-separated option value into the 15 parameter slots. Slots without a value stay 0:
// "0,0,0.9996" fills slots 0 to 2 and leaves 3 to 14 at zero. An absent option gives the same
// array as a list of zeros.
std::array<double, 15> ParameterList(const Arguments& arguments, std::string_view name)
{
    std::array<double, 15> parameters{};
    const std::optional<std::string> list = arguments.Value(name);
    if (!list)
        return parameters;
    // A view into `list`, which therefore has to outlive the loop.
    std::string_view rest = *list;
    // The loop has no condition of its own: it ends at the last value, or by the throw when a
    // sixteenth value follows.
    for (std::size_t slot = 0;; ++slot) {
        // Tested before the slot is written, so a sixteenth value is refused instead of landing
        // past the end of the array. Exactly 15 values leave through the break with slot 14.
        if (slot == parameters.size())
            throw UsageError(text::kTooManyParameters, {std::string(name), std::to_string(parameters.size())});
        // Without a further comma this is npos, and substr then takes all that remains. A trailing
        // comma hands NumberArgument an empty text.
        const std::size_t comma = rest.find(',');
        parameters[slot] = NumberArgument(rest.substr(0, comma), name);
        // Must come before the line below: npos + 1 wraps to 0, nothing would be removed, and the
        // last number would be parsed again into every slot left.
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return parameters;
}

// The name serves both to find the option and to name it when its value is refused. No range is
// checked here, so a code outside the documented ones goes on to the Frame.
int IntegerOption(const Arguments& arguments, std::string_view name)
{
    return IntegerArgument(arguments.Required(name), name);
}

}  // namespace

int RunEngine(std::span<const char* const> tokens)
{
    static constexpr std::string_view kValues[] = {"--in-sys",    "--in-zone",   "--in-unit",  "--in-datum",
                                                   "--in-parm",   "--out-sys",   "--out-zone", "--out-unit",
                                                   "--out-datum", "--out-parm",  "--err-mode", "--err-file",
                                                   "--parm-mode", "--parm-file", "--nad27",    "--nad83"};
    const Arguments arguments(tokens, kValues, {});
    // Answered before the required options are read, so --help works alone.
    if (arguments.Help()) {
        std::cout << kHelp;
        return kCompleted;
    }
    const int in_sys = IntegerOption(arguments, "--in-sys");
    const int in_zone = IntegerOption(arguments, "--in-zone");
    const int in_unit = IntegerOption(arguments, "--in-unit");
    const int in_datum = IntegerOption(arguments, "--in-datum");
    const std::array<double, 15> in_parm = ParameterList(arguments, "--in-parm");
    const int out_sys = IntegerOption(arguments, "--out-sys");
    const int out_zone = IntegerOption(arguments, "--out-zone");
    const int out_unit = IntegerOption(arguments, "--out-unit");
    const int out_datum = IntegerOption(arguments, "--out-datum");
    const std::array<double, 15> out_parm = ParameterList(arguments, "--out-parm");
    // The default passes through the same parser as a typed value; -1 means no reports.
    const int err_mode = IntegerArgument(arguments.Value("--err-mode").value_or("-1"), "--err-mode");
    const int parm_mode = IntegerArgument(arguments.Value("--parm-mode").value_or("-1"), "--parm-mode");
    const std::string err_file = arguments.Value("--err-file").value_or("");
    const std::string parm_file = arguments.Value("--parm-file").value_or("");
    const std::string nad27 = arguments.Value("--nad27").value_or("");
    const std::string nad83 = arguments.Value("--nad83").value_or("");

    engine::Engine engine;
    // A failure does not end the run here: the code is kept and becomes the ERR of each pair,
    // without Convert being called.
    const int report_error = engine.set_reports(err_mode, err_file, parm_mode, parm_file);
    engine.set_state_plane_files(nad27, nad83);
    // Built once, since the frames are the same for every pair of the run.
    const engine::Frame from(in_sys, in_zone, in_unit, in_datum, in_parm);
    const engine::Frame to(out_sys, out_zone, out_unit, out_datum, out_parm);
    // One pair at a time: the engine's reports on standard output stay beside their pair's line.
    return ForEachPair(arguments.Positional(), 1, [&](std::span<const PairInput> pairs, std::span<PairResult> results) {
        // With a block of 1 the spans hold a single pair. The input is const, so Convert works on
        // these copies and leaves its result in them.
        double x = pairs[0].x, y = pairs[0].y;
        const int err = report_error != 0 ? report_error : engine.Convert(from, to, x, y);
        // Any nonzero code blanks both numbers, so an unconverted or half-converted pair cannot be
        // taken for a result.
        if (err != 0)
            x = y = std::numeric_limits<double>::quiet_NaN();
        // The outcome keeps its default, Written, so the run goes on to the next pair after an
        // engine error.
        results[0].line = entry::FormatShortest(x) + ' ' + entry::FormatShortest(y) + ' ' + std::to_string(err);
    });
}

}  // namespace orvalis::cli
