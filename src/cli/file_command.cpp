/*
 * Converts coordinate files named on the command line, one IN to one OUT or many into a folder,
 * and reduces the results to one exit status. RunFile checks the options, builds a ConversionFrame
 * through make_frame and passes the work to files::ConvertFiles, which reports back through a
 * TerminalFrontEnd. With a fixed --from one frame serves all inputs; with --from auto each input
 * gets its own frame just before its conversion. The signal handler shares only g_stop_signal with
 * the rest: the front end answers StopRequested from it, and RunFile derives the exit status of a
 * cancelled run from it.
 */
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "files/convert_file.h"
#include "files/declared_system.h"
#include "files/file_error.h"
#include "files/several_files.h"
#include "options/conversion_options.h"
#include "text/messages.h"
#include "text/string_table.h"
#include "text/summary.h"
#include "text/text_error.h"

namespace orvalis::cli {
namespace {

// First half of the help. RunFile prints the descriptions of the system, conversion and height
// options between this and kHelpEnd, so the text ends with a blank line.
constexpr std::string_view kHelpStart =
    R"(Usage: orvalis-cli file --from SYS|auto --to SYS [--overwrite] [--threads N] [--lang it|en]
                        [--decimals N] [--header-lines N] [--columns X,Y[,H]]
                        [--grid FILE[:FROM:TO]]... [--grid-fallback]
                        [--local LOCAL.json] [--geoid FILE | --keep-heights]
                        IN OUT
       orvalis-cli file --from SYS --to SYS [the same options] --output-dir DIR IN...

Converts every coordinate pair of the file IN into the new file OUT, exactly as
the window's File tab does. Each file's type follows its extension (any case):
  .csv, .txt  ASCII-delimited text: per line a number, a separator, a number and
        the rest of the line (or the columns of --columns, after the lines of
        --header-lines); the pair is replaced by the converted one (six
        decimals), everything else is kept byte for byte
  .shp  ArcView shapefile of points, polylines, polygons or multipoints, 2D or
        with Z (heights, below; M kept): OUT and its index (.shx) are written,
        the attribute table (.dbf) is copied
  .gpkg GeoPackage, .geojson/.json GeoJSON, .kml KML, .gpx GPX, .gml GML,
  .fgb FlatGeobuf, .dxf AutoCAD DXF: read and written by GDAL, every layer
        with its fields, styles and features; every vertex of every geometry
        is converted, the Z of a 3D one with it (heights, below), M is kept,
        and the layers get the output system
        as their coordinate system. GeoJSON, KML and GPX hold WGS84 longitude
        and latitude only: OUT must be --to geo:wgs84 (EPSG:4326)
  .erv  recognised, not yet converted
OUT may be of another GIS format than IN (.shp included): GDAL writes it, with
the fields and layers OUT's format can hold. An OUT whose format cannot hold IN
(a text file into a GIS format or back, polygons into GPX, several layers with
features into a format of one layer, an unknown extension) is refused before
anything is written.

The system IN declares (a shapefile's .prj, the layers' system of a GIS file)
is checked against --from: when it is one of the systems below and another
than --from, zone and datum included, IN is refused before anything is
written. A .csv declares none. With --from auto the input system is the one
IN declares; an IN that declares none, or a system not among those below, is
refused.

With --output-dir DIR every IN is converted into DIR under its own name, each
on its own: an output is replaced only by its own complete conversion, and a
failed one is reported and the run goes on with the next input. The messages
of each input start with its name; at the end the inputs not converted are
listed. Two inputs of the same name are refused before anything is written.

)";

// Starts directly after the opening parenthesis: a line break there would put a blank line between
// these options and those printed just before. The limits quoted in it are coded elsewhere and
// have to be kept in step.
constexpr std::string_view kHelpEnd = R"(  --overwrite           replace OUT and its companions when they exist
                        (otherwise they are left alone)
  --output-dir DIR      convert every IN into the folder DIR (which must
                        exist) under its own name, in place of IN OUT
  --decimals N          round every converted coordinate to N decimals (0 to
                        12), halves up; text files print exactly N in place
                        of six, the other formats store the rounded numbers
  --header-lines N      .csv: copy the first N lines unchanged (column titles,
                        a title block), as an editor numbers them; blank
                        lines right after them go with them. Without it the
                        first line must hold coordinates like every other
  --columns X,Y         .csv: the coordinates are the columns X and Y of
                        every line (from 1; "2,3" for ID,E,N,Q as GNSS
                        controllers export). The separator is found on the
                        first line of coordinates: the first of tab,
                        semicolon, comma and runs of blanks that gives
                        numbers in both columns; fields in double quotes may
                        hold it.
                        With a separator other than a comma the coordinates
                        may have decimal commas (decided as below). Every
                        other column, blank and quote is written back
                        unchanged, in place; a line without those columns,
                        or with no number in one, stops the conversion
  --columns X,Y,H       .csv: the same, with the point's height in column H,
                        written back converted in its place (as the
                        coordinates, six decimals or --decimals). Between
                        an ellipsoidal and an above-sea-level system it needs
                        --geoid or --keep-heights (below); without H heights
                        are other columns, copied unchanged
  --threads N           convert .csv and .shp files of a megabyte or more on
                        N threads (default: one per core); the output is the
                        same on any number of threads
  --lang it|en          language of the messages; by default Italian when the
                        environment's language (LC_ALL, LC_MESSAGES, LANG)
                        starts with "it", else English

  .csv lines may also use the decimal comma of Italian spreadsheets with ";"
        or a tab between the numbers ("654851,50;4555903,20", whole numbers
        without ",0"): they are written back with decimal commas. The first
        line that shows a convention decides it for the whole file; a later
        line of the other one stops the conversion. A UTF-8 byte order mark
        is kept
  .shp  also written: OUT's .prj for the output system; the input's .cpg is
        copied; companions of an older OUT that the new one lacks, and its
        spatial indexes (.qix, .sbn, .sbx), are removed. Companions are found
        in any letter case and written in the case of OUT's extension
  .gml  also written: OUT's schema, .xsd

OUT and its companions are written to temporary files beside them
(".NAME.orvalis-XXXXXX") that replace the old files only when the whole
conversion succeeded: after any stop, error, Ctrl-C or signal (SIGTERM,
SIGHUP, SIGPIPE, SIGALRM, SIGUSR1, SIGXCPU) the old files are exactly as they
were, or absent when there were none.

Messages go to standard error, ending with "Conversion completed", how many
lines, records or features were converted in how many seconds and a line per
method with its points and expected accuracy (e.g. "local corrections:
1,204 points, ±5 m"), or with "Conversion stopped" or "Conversion cancelled";
each stop names the file, the line, record or feature and the cause. A progress bar shows on standard error when it is a
terminal. OUT may not be IN or one of its companion files, under any name, nor
an existing folder, pipe or device.

Exit status (with --output-dir, the highest of the inputs'; a signal ends the
whole run): 0 completed; 1 stopped by a message (OUT not replaced, unknown
type, bad line, point outside the area or a local transformation's, point no
grid covers, ...); 2 usage error; 3 file error (a file that cannot be opened,
read or written, a damaged shapefile, GIS file or grid file); 4 internal error
(a fault of the program: please report it); 128 + the signal's number when a
signal stopped it: 130 interrupted (SIGINT, Ctrl-C), 143 terminated (SIGTERM),
129 SIGHUP, 141 SIGPIPE, 142 SIGALRM, 138 SIGUSR1, 152 SIGXCPU.

Examples:
  orvalis-cli file --from utm:33:ed50 --to geo:wgs84 points.csv points-wgs84.csv
  orvalis-cli file --from EPSG:7792 --to EPSG:4326 --header-lines 1 --columns 2,3 rover.csv rover-wgs84.csv
  orvalis-cli file --from EPSG:7792 --to gb:east --header-lines 1 --columns 2,3,4 --geoid /usr/share/proj/egm96_15.gtx rover.csv rover-gb.csv
  orvalis-cli file --from utm:33:etrs89 --to gb:east --geoid /usr/share/proj/egm96_15.gtx rilievo.shp rilievo-gb.shp
  orvalis-cli file --from gb:east --to utm:33:ed50 --overwrite roads.shp roads-utm.shp
  orvalis-cli file --from gb:east --to utm:33:ed50 --output-dir utm rilievi/*.csv rilievi/*.shp
  orvalis-cli file --from EPSG:3004 --to EPSG:4326 parcels.gpkg parcels-wgs84.gpkg
  orvalis-cli file --from gb:west --to EPSG:7794 --grid roma40.gsb --grid-fallback roads.shp roads-rdn.shp
)";

// The signal that asked the conversion to stop, 0 while none did. Set by the
// handler, read between lines or records.
volatile std::sig_atomic_t g_stop_signal = 0;

// Has C linkage because sigaction calls it as a C function. It only stores the number, since
// little else is allowed inside a handler; messages and clean-up happen in ordinary code once
// StopRequested is seen. The number of the last signal handled stays: SIGINT followed by SIGTERM
// leaves 15.
extern "C" void RequestStop(int signal_number)
{
    g_stop_signal = signal_number;
}

// Every signal whose default would end the program mid-conversion asks the
// conversion to stop instead: it unwinds, its temporary files go. SIGHUP (the
// terminal closed), SIGPIPE (standard error a closed pipe), SIGALRM and
// SIGUSR1 (a scheduler's timeout or its "stop"), SIGXCPU (the soft CPU limit).
// A second one ends the program at once (SA_RESETHAND). No SA_RESTART: a
// blocked open or read (a pipe without writer) returns and stops too.
void CatchStopSignals()
{
    // The braces zero the members that are not assigned below.
    struct sigaction action {};
    action.sa_handler = RequestStop;
    // The default comes back only for the signal that arrived; the other signals of the list keep
    // the handler.
    action.sa_flags = SA_RESETHAND;
    // No further signals are held back while the handler runs, beyond the one being handled.
    sigemptyset(&action.sa_mask);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGALRM, SIGUSR1, SIGXCPU})
        sigaction(signal_number, &action, nullptr);
}

// Messages on standard error and a progress bar when standard error is a terminal.
// Of many inputs, the messages that do not name the input start with
// `subject`, its name.
class TerminalFrontEnd : public files::ConversionFrontEnd {
public:
    // The separator is added once here, and only to a real name: "roads.shp" becomes "roads.shp:
    // ", while an empty subject stays empty so that a single conversion's messages have no prefix.
    // Whether standard error is a terminal is asked once and holds for the object's life.
    TerminalFrontEnd(int language, bool overwrite, std::string subject = {})
        : language_(language),
          overwrite_(overwrite),
          terminal_(::isatty(STDERR_FILENO) == 1),
          subject_(subject.empty() ? subject : subject + ": ")
    {
    }

    // `id` is the message's base number and language_ an offset added to it, so the texts of one
    // message lie at neighbouring ids. The bar is cleared first because it has no line end: the
    // message would otherwise continue on its line.
    void ShowMessage(int id) override
    {
        ClearBar();
        Error(subject_ + std::string(text::LoadString(id + language_)));
    }

    // The subject goes before the text as a whole, not before each of its lines.
    void ShowCompleted(const files::ConversionSummary& summary) override
    {
        ClearBar();
        Error(subject_ + files::CompletedText(summary, language_));
    }

    // Nothing is asked interactively: --overwrite is the answer given in advance. Without it the
    // refusal is explained here, and false tells the caller to leave the existing files alone. The
    // text is made from the existing paths, so it goes without the subject.
    bool AskOverwrite(std::span<const std::filesystem::path> existing) override
    {
        if (overwrite_)
            return true;
        ClearBar();
        Error(files::DeclinedOverwriteText(existing, text::kNotReplacedAddOverwrite, language_));
        return false;
    }

    // Shown without the subject, as a FileMessage carries its own path. FrameFromFile uses this as
    // well, before a conversion has begun.
    void ShowFileMessage(const files::FileMessage& message) override
    {
        ClearBar();
        Error(message.Text(language_));
    }

    // The flag is not reset anywhere, so after a signal every later call, also for a following
    // input, answers true.
    bool StopRequested() const override { return g_stop_signal != 0; }

    // Has to be called before positions are reported: until then upper_ is 0 and
    // SetProgressPosition ignores them. A bar already on the screen stays there until the next
    // drawing or message.
    void SetProgressRange(int upper) override
    {
        upper_ = upper;
        position_ = 0;
    }

    // A bar is drawn once the position has moved, and not again after a
    // message until it moves on.
    void SetProgressPosition(int position) override
    {
        // An upper bound of 0 or less is turned away because it divides below. An unchanged
        // position is not redrawn, which spares the terminal when many records pass between two
        // steps. A return to 0 is drawn only over a bar that is still showing.
        if (!terminal_ || upper_ <= 0 || position == position_ || (!bar_shown_ && position == 0))
            return;
        position_ = position;
        constexpr int kWidth = 40;
        // Position 50 of 200 gives 40 * 50 / 200 = 10 marks and 25%. The product is taken in long
        // long because 40 * position leaves the range of int above 53,687,091. The position is
        // expected to lie between 0 and upper_.
        const int filled = static_cast<int>(static_cast<long long>(kWidth) * position / upper_);
        // The carriage return goes back to the start of the line, and the field padded to kWidth
        // makes each bar cover the one before. The temporary string lives until the call ends, so
        // its c_str() stays valid.
        std::fprintf(stderr, "\r[%-*s] %3d%%", kWidth, std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     static_cast<int>(100LL * position / upper_));
        // The bar has no line end that could push it out.
        std::fflush(stderr);
        bar_shown_ = true;
    }

private:
    // Goes back to the line's start and erases to its end, and only when a bar is showing. As bars
    // are drawn on a terminal only, a redirected standard error receives no control codes.
    // position_ is kept, so the bar returns when the position next changes.
    void ClearBar()
    {
        if (bar_shown_)
            std::fputs("\r\033[K", stderr);
        bar_shown_ = false;
    }

    // The offset added to a message id to pick its language.
    int language_;
    bool overwrite_;
    bool terminal_;
    // Either empty or the input's name with ": " already attached.
    std::string subject_;
    // 0 until a range is set; no bar is drawn meanwhile.
    int upper_ = 0;
    // The position last drawn, or 0 after a new range.
    int position_ = 0;
    // True while the cursor's line holds a bar that must be erased before other text.
    bool bar_shown_ = false;
};

// --header-lines N and --columns X,Y.
files::CsvLayout LayoutOptions(const Arguments& arguments)
{
    // Options that are absent leave the layout's own defaults in place.
    files::CsvLayout layout;
    if (const std::optional<std::string> value = arguments.Value("--header-lines")) {
        const int lines = IntegerArgument(*value, "--header-lines");
        // Checked while the number is still signed: -1 cast to 64 unsigned bits would ask for
        // 18446744073709551615 header lines. The upper limit in the message is that of the int it
        // is parsed into.
        if (lines < 0)
            throw UsageError(text::kOptionFromTo, {"--header-lines", "0", std::to_string(INT_MAX)});
        layout.header_lines = static_cast<std::uint64_t>(lines);
    }
    if (const std::optional<std::string> value = arguments.Value("--columns")) {
        // The parser's error tells what is wrong with the value but not which option held it, so
        // it is wrapped again with the option's name.
        try {
            layout.columns = files::ParseColumns(*value, true);
        } catch (const text::TextError& error) {
            throw UsageError("--columns", error);
        }
    }
    return layout;
}

// The inputs and their outputs: IN OUT, or --output-dir DIR IN... with each
// output in DIR under its input's name.
std::vector<files::FileToConvert> InputsAndOutputs(const Arguments& arguments)
{
    // Either form is settled completely before RunFile converts anything, so a wrong list of names
    // ends as a usage error with no output touched.
    const std::vector<std::string>& names = arguments.Positional();
    const std::optional<std::string> folder = arguments.Value("--output-dir");
    // Without a folder the names are one input and one output, in that order; a single name, or
    // three from a shell pattern, are refused.
    if (!folder) {
        if (names.size() != 2)
            throw UsageError(text::kGiveInputAndOutput);
        return {{names[0], names[1]}};
    }
    // Besides being of no use, an empty list would leave RunFile without results, and it reads the
    // last one.
    if (names.empty())
        throw UsageError(text::kGiveInputs);
    // The folder must already exist; it is not created.
    if (!std::filesystem::is_directory(*folder))
        throw UsageError(text::kNotAFolder, {"--output-dir", *folder});
    const std::vector<std::filesystem::path> inputs(names.begin(), names.end());
    // An input list that cannot be mapped into the folder, such as two inputs of the same name, is
    // a mistake in the command and is turned into a usage error.
    try {
        return files::IntoFolder(inputs, *folder);
    } catch (const text::TextError& error) {
        throw UsageError(error);
    }
}

// The exit status of a conversion that was not cancelled.
int StatusOf(files::ConversionResult result)
{
    // The switch has no default, so a compiler that checks enumerations can point out a result
    // added later. The four results that end without a file error share the return below.
    switch (result) {
        case files::ConversionResult::Completed:
            return kCompleted;
        case files::ConversionResult::FileError:
            return kFileFailed;
        case files::ConversionResult::Cancelled:
        case files::ConversionResult::Declined:
        case files::ConversionResult::Refused:
        case files::ConversionResult::Stopped:
            break;
    }
    return kStopped;
}

// --threads N, N from 1 to kMostThreads; 0 (one per core) when absent.
unsigned ThreadsOption(const Arguments& arguments)
{
    // More would only cost memory: every thread holds a few chunks.
    constexpr int kMostThreads = 256;
    // Absence is passed on as 0, so a typed 0 is refused like any other value outside 1 to 256.
    const std::optional<std::string> value = arguments.Value("--threads");
    if (!value)
        return 0;
    const int threads = IntegerArgument(*value, "--threads");
    // The range is checked before the cast, as -1 would turn into a huge unsigned count.
    if (threads < 1 || threads > kMostThreads)
        throw UsageError(text::kOptionFromTo, {"--threads", "1", std::to_string(kMostThreads)});
    return static_cast<unsigned>(threads);
}

// The frame of --from auto for `input`, from the system it declares: none
// once made, else how the input ended (its message shown).
template <typename MakeFrame>
std::optional<files::ConversionResult> FrameFromFile(const std::filesystem::path& input,
                                                     files::ConversionFrontEnd& front_end, MakeFrame& make_frame)
{
    // An empty return value means success here; a value is the reason this input ends. On success
    // make_frame has, as its side effect, put the new frame into RunFile's `frame`.
    files::SystemFromFile declared;
    try {
        // Caught here rather than in RunFile, so that one unreadable input does not keep the
        // following ones from being converted.
        declared = files::InputSystemOf(input);
    } catch (const files::FileError& error) {
        front_end.ShowFileMessage(error.message());
        return files::ConversionResult::FileError;
    }
    // The refusal is dereferenced untested: InputSystemOf has to set it whenever it returns no
    // system.
    if (!declared.system) {
        front_end.ShowFileMessage(*declared.refusal);
        return files::ConversionResult::Refused;
    }
    // make_frame has already shown its message, so only the result is left to report.
    if (!make_frame(*declared.system))
        return files::ConversionResult::FileError;
    return std::nullopt;
}

}  // namespace

int RunFile(std::span<const char* const> tokens)
{
    // Options followed by a value, joined at compile time from this command's own names and the
    // shared height and conversion lists. Options that stand alone go into kFlags, put together in
    // the same way.
    static constexpr auto kValues = WithConversionOptions(
        WithConversionOptions(std::to_array<std::string_view>({"--from", "--to", "--threads", "--lang", "--decimals",
                                                               "--header-lines", "--columns", "--output-dir"}),
                              kHeightValues),
        kConversionValues);
    static constexpr auto kFlags = WithConversionOptions(
        WithConversionOptions(std::to_array<std::string_view>({"--overwrite"}), kHeightFlags), kConversionFlags);
    const Arguments arguments(tokens, kValues, kFlags);
    if (arguments.Help()) {
        // The middle parts come from shared functions, so the fit command describes the systems in
        // the same words.
        std::cout << kHelpStart << SystemOptionsHelp() << ConversionOptionsHelp() << HeightOptionsHelp() << kHelpEnd;
        return kCompleted;
    }
    // --from auto: each input's own system, from what it declares.
    const std::string from_text = arguments.Required("--from");
    const bool from_files = files::NamesDeclaredSystem(from_text);
    // Empty means --from auto; the rest of the function tests this to choose between one frame for
    // all inputs and one for each.
    const std::optional<files::PanelSelection> chosen =
        from_files ? std::nullopt : std::optional(SystemArgument(from_text, "--from"));
    // Goes straight to SystemArgument: only --from may be left to what the files declare.
    const files::PanelSelection to = SystemArgument(arguments.Required("--to"), "--to");
    const int language = LanguageOption(arguments);
    const unsigned threads = ThreadsOption(arguments);
    const files::CsvLayout layout = LayoutOptions(arguments);
    // Like the options above, the names are checked before the signals are caught, while an
    // interrupt still ends the program in the default way.
    const std::vector<files::FileToConvert> conversions = InputsAndOutputs(arguments);

    const std::optional<int> decimals = DecimalsOption(arguments);
    // The conversion from `from`, false when its options could not be opened
    // (the message is shown).
    std::optional<files::ConversionFrame> frame;
    // The options are read in here because they depend on the input system, which --from auto
    // learns only file by file. A second call replaces the frame of the previous input, so *frame
    // may be used only after a call that returned true.
    const auto make_frame = [&](const files::PanelSelection& from) {
        std::optional<convert::ConversionOptions> options = ConversionOptionsOf(arguments, from, to, language);
        if (!options)
            return false;
        // Only a typed --decimals replaces the value that came with the options.
        if (decimals)
            options->decimals = static_cast<std::uint8_t>(*decimals);
        frame.emplace(from, to, *options);
        return true;
    };
    // Heights between kinds need a geoid or --keep-heights: checked before any output is written.
    const auto check_heights = [&](std::span<const files::FileToConvert> files) {
        // Dereferences `frame`, so make_frame must have succeeded first. The outputs are dropped,
        // as the check takes the inputs and the layout.
        std::vector<std::filesystem::path> inputs;
        for (const auto& [input, output] : files)
            inputs.push_back(input);
        try {
            options::CheckFileHeights(*frame, kConversionOptionNames, inputs, layout);
        } catch (const text::TextError& error) {
            throw UsageError(error);
        }
    };
    // With a fixed system the frame and the heights are settled once, for all inputs together,
    // before the first conversion.
    if (chosen) {
        if (!make_frame(*chosen))
            return kFileFailed;
        check_heights(conversions);
    }
    // Comes before an input is opened for conversion or for its declared system, and stays in
    // force to the end of the run.
    CatchStopSignals();
    const bool overwrite = arguments.Flag("--overwrite");
    // Every input gets a front end of its own, so progress starts afresh. The name is passed on
    // only when there are several inputs; the index is not needed.
    const auto front_end_of = [&](const files::FileToConvert& file, std::size_t) {
        return std::make_unique<TerminalFrontEnd>(language, overwrite,
                                                  conversions.size() > 1 ? file.input.string() : std::string());
    };
    // In the order of `conversions`, and possibly shorter when the run is cancelled.
    std::vector<files::ConversionResult> results;
    if (chosen) {
        results = files::ConvertFiles(conversions, *frame, front_end_of, threads, layout);
    } else {
        // Each input with the system it declares, each frame made before its output is written.
        for (const files::FileToConvert& file : conversions) {
            // The temporary front end lives until this initialisation ends, which is enough: the
            // returned value does not refer to it. results.size() is the input's index as long as
            // each earlier input left one result.
            if (const std::optional<files::ConversionResult> refused =
                    FrameFromFile(file.input, *front_end_of(file, results.size()), make_frame)) {
                // The refusal counts in the exit status, but the run goes on with the next input.
                results.push_back(*refused);
                continue;
            }
            // Only now does `frame` hold this input's system, so the check covers this one file.
            check_heights(std::span(&file, 1));
            const std::vector<files::ConversionResult> converted =
                files::ConvertFiles(std::span(&file, 1), *frame, front_end_of, threads, layout);
            results.insert(results.end(), converted.begin(), converted.end());
            // A signal is meant for the whole run, so the remaining inputs are not started.
            if (results.back() == files::ConversionResult::Cancelled)
                break;
        }
    }
    // As a shell reports a process ended by the signal: the run ends.
    if (results.back() == files::ConversionResult::Cancelled)
        return 128 + static_cast<int>(g_stop_signal);
    // The highest status wins: one input stopped (1) and another with a file error (3) give 3,
    // whatever their order. This relies on the constants growing with the gravity of the outcome.
    int status = kCompleted;
    for (const files::ConversionResult result : results)
        status = std::max(status, StatusOf(result));
    // The summary is for several inputs only; a single one has already shown its own message. Both
    // lists are passed because a result belongs to the input at the same position.
    if (conversions.size() > 1)
        if (const std::optional<std::string> not_converted = files::NotConvertedText(conversions, results, language))
            Error(*not_converted);
    return status;
}

}  // namespace orvalis::cli
