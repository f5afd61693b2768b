/*
 * Starts the program: the first argument names a command, which gets the arguments after it and
 * whose return value becomes the exit status. What a command throws ends in the handlers of main,
 * where the type of the exception decides the status: kUsage for a usage error, kFileFailed for
 * grid and system errors, kInternalError for other standard exceptions. Messages go to standard
 * error in the language found before the command runs.
 */
#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <span>
#include <string_view>
#include <system_error>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "files/grid_file.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace {

constexpr std::string_view kHelp = R"(Usage: orvalis-cli COMMAND [OPTIONS] [ARGUMENTS]

Converts coordinates between Gauss-Boaga (ROMA40), UTM, the Italy zone and
geographic coordinates on ED50, ROMA40, WGS84, RDN2008 and ETRS89, with the
ED50/ROMA40 corrections inside Italy, or through NTv2 grids (--grid). Without a
grid RDN2008 and ETRS89 are taken equal to WGS84 (in Italy they differ from it
by well under a metre, inside the corrections' own error).

Commands:
  point   convert one pair, or one pair per line of standard input
  file    convert a file: ASCII-delimited text (.csv, .txt), shapefile (.shp),
          GeoPackage, GeoJSON, KML, GPX, GML, FlatGeobuf or AutoCAD DXF
  engine  call the projection engine with every one of its arguments
  grid    shift longitude, latitude pairs through one NTv2 grid file
  fit     fit a local transformation on control points known in both
          systems (applied with --local on point and file)

"orvalis-cli COMMAND --help" describes a command; "orvalis-cli --version"
prints the version. Systems are named as gb:32, utm:33:ed50, geo:wgs84,
italy:rdn2008 or by EPSG code (EPSG:3003, EPSG:23033, EPSG:4326, EPSG:7794, ...).

Exit status: 0 completed; 1 stopped by a message; 2 usage error; 3 file error;
4 internal error (a fault of the program: please report it); 128 + the
signal's number for a file conversion stopped by a signal (130 SIGINT, Ctrl-C;
143 SIGTERM; "orvalis-cli file --help" lists them).

Examples:
  orvalis-cli point --from utm:33:ed50 --to geo:wgs84 654851 4555903
  orvalis-cli file --from gb:west --to utm:32:ed50 roads.shp roads-utm.shp
  orvalis-cli file --from EPSG:3004 --to EPSG:4326 parcels.gpkg parcels-wgs84.gpkg
)";

}  // namespace

int main(int argc, char** argv)
{
    // The user's locale is in force, as it is in the window: numbers are read
    // and written without it.
    std::setlocale(LC_ALL, "");
    using namespace orvalis::cli;
    const std::span<const char* const> all(argv, static_cast<std::size_t>(argc));
    // Guards what follows: with two arguments, as in "orvalis-cli point", all[1] is the command
    // and subspan(2) is empty; with fewer, both would be out of range.
    if (all.size() < 2) {
        std::cerr << kHelp;
        return kUsage;
    }
    const std::string_view command = all[1];
    const auto rest = all.subspan(2);
    // Found before the try, because the handlers need it even when the options themselves are the
    // error.
    const int language = UsageLanguage(rest);
    try {
        if (command == "--help" || command == "-h" || command == "help") {
            std::cout << kHelp;
            return kCompleted;
        }
        if (command == "--version") {
            // ORVALIS_VERSION must be a string literal: the compiler joins it to its neighbours.
            std::cout << "orvalis-cli " ORVALIS_VERSION "\n";
            return kCompleted;
        }
        if (command == "point")
            return RunPoint(rest);
        if (command == "file")
            return RunFile(rest);
        if (command == "engine")
            return RunEngine(rest);
        if (command == "grid")
            return RunGrid(rest);
        if (command == "fit")
            return RunFit(rest);
        // Thrown inside the try, so that an unknown command leaves the same way as a command's own
        // usage errors.
        throw UsageError(orvalis::text::kUnknownCommand, {std::string(command)});
    } catch (const UsageError& error) {
        Error(error.Text(language));
        // The help to point to: a known command's own, as "orvalis-cli grid --help", or the
        // general one for any other name. A command added to the dispatch above must be added here
        // too, or its usage errors point to the general help.
        const std::string topic[] = {command == "point" || command == "file" || command == "engine" ||
                                             command == "grid" || command == "fit"
                                         ? "orvalis-cli " + std::string(command) + " --help"
                                         : "orvalis-cli --help"};
        const std::string try_help =
            orvalis::text::Format(orvalis::text::LoadString(orvalis::text::kTryHelp + language), topic);
        // Written directly, without the "orvalis-cli: " that Error puts before its text.
        std::fprintf(stderr, "%s\n", try_help.c_str());
        return kUsage;
    } catch (const orvalis::grids::GridError& error) {
        // A grid PROJ opened for the first grid but refuses on another thread.
        Error(orvalis::files::GridErrorMessage(error).Text(language));
        return kFileFailed;
    } catch (const std::system_error& error) {
        // Must stand before the std::exception handler: std::system_error derives from it, and
        // would otherwise end as an internal error. Failures of std::filesystem are of this type.
        Error(error.what());
        return kFileFailed;
    } catch (const std::exception& error) {
        // Whatever else reaches here is no fault of the user's files.
        const std::string what[] = {error.what()};
        Error(orvalis::text::Format(orvalis::text::LoadString(orvalis::text::kInternalError + language), what));
        return kInternalError;
    }
}
