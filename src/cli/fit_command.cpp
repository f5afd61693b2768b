/*
 * Fits a local transformation to a file of control points, prints the report and, with --save,
 * writes the transformation to a file. RunFit goes through its steps in a fixed order: read the
 * points, fit the model, print, save. Reading and fitting hand back either a value or a refusal,
 * and a refusal ends the run with its message on standard error. The save comes last, so a run
 * that was refused or could not print its report leaves the target as it was.
 */
#include <cstdio>
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "systems/names.h"
#include "files/conversion_frame.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "fit/adjustment.h"
#include "fit/control_points.h"
#include "fit/local_file.h"
#include "fit/report.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::cli {
namespace {

// Ends with a blank line because RunFit prints the shared description of the systems between this
// and kHelpEnd.
constexpr std::string_view kHelpStart =
    R"(Usage: orvalis-cli fit --from SYS --to SYS [--model shift|helmert|affine] [--keep-all]
                       [--save LOCAL.json] [--lang it|en] PAIRS

Fits a local transformation on control points known in both systems and
prints its report. Orvalis's own conversion (without grids) takes each point's
SYS coordinates from --from into --to, and the model maps those results onto
the points' given --to coordinates by least squares around their centroid, in
the plane of --to (for geographic --to, in the plane tangent to its ellipsoid
at the points). Applied with --local on point and file, it brings the
conversion to the accuracy of the control points within their area.

PAIRS: one control point a line, "ID X_A Y_A X_B Y_B": A in --from, B in --to,
easting then northing or longitude then latitude. The fields are separated by
a semicolon, a tab, a comma or blanks; with any separator but the comma a
number may have a decimal comma (P1;2312000,125;4640000,250;...). A first line
that is not a control point is a header.

)";

// The default model and the names of the options are repeated in RunFit; change them together.
constexpr std::string_view kHelpEnd = R"(  --model M             helmert (default): shift, rotation and scale, 4
                        parameters, at least 2 points; shift: 2 parameters,
                        at least 1 point; affine: 6 parameters, at least 3
                        points, a rotation and a scale per axis
  --keep-all            keep every point: by default the point whose
                        standardised residual (its residual over its standard
                        deviation, estimated from the other points) exceeds 3
                        is left out as a gross error and the fit repeated,
                        until none does (with a redundancy of at least 3)
  --save LOCAL.json     write the local transformation: the systems, model,
                        parameters, extent, control points' IDs and residuals.
                        An existing file is replaced only when it is a local
                        transformation itself
  --lang it|en          language of the report and messages; by default
                        Italian when the environment's language (LC_ALL,
                        LC_MESSAGES, LANG) starts with "it", else English

The report gives the model, its parameters (shift at the centroid in m,
rotation in arc seconds, scale in ppm), the centroid and the radius within
which the transformation applies (twice the farthest used point's distance
from the centroid), each point's residual (given less fitted: dE, dN and
length in m, w the standardised residual), the RMS, the redundancy and the
points left out with why. Too few points for the model, points all within 1 m
of their centroid (helmert, affine) or on a line (affine), and B coordinates
a geographic --to cannot hold are refused.

Exit status: 0 fitted (and saved); 1 refused (a line that is not a control
point, too few points, points in one place, a point that cannot be converted
or is not a point of --to); 2 usage error; 3 a file that cannot be read or
written; 4 internal error (a fault of the program: please report it).

Examples:
  orvalis-cli fit --from gb:east --to utm:33:rdn2008 --save cantiere.json punti.csv
  orvalis-cli fit --from utm:32:ed50 --to geo:wgs84 --model affine vertici.txt
  orvalis-cli point --from gb:east --to utm:33:rdn2008 --local cantiere.json 2312000 4640000
)";

}  // namespace

// Returns kStopped when the data are refused and kFileFailed when reading or writing fails;
// mistakes in the command itself leave as a UsageError.
int RunFit(std::span<const char* const> tokens)
{
    static constexpr std::string_view kValues[] = {"--from", "--to", "--model", "--save", "--lang"};
    static constexpr std::string_view kFlags[] = {"--keep-all"};
    const Arguments arguments(tokens, kValues, kFlags);
    // Answered before the required options are read, so --help needs no systems or pairs file.
    if (arguments.Help()) {
        std::cout << kHelpStart << SystemOptionsHelp() << kHelpEnd;
        return kCompleted;
    }
    // Both systems have to be named: a list of pairs declares none, so there is no automatic
    // choice as in the file command. The selections are kept beside the systems made from them,
    // for the report and the saved file.
    const files::PanelSelection from = SystemArgument(arguments.Required("--from"), "--from");
    const files::PanelSelection to = SystemArgument(arguments.Required("--to"), "--to");
    const int language = LanguageOption(arguments);
    // The default takes the same way through ModelNamed as a typed name, so there is one place
    // where names become models.
    const std::string model_name = arguments.Value("--model").value_or("helmert");
    const std::optional<fit::LocalModel> model = fit::ModelNamed(model_name);
    if (!model)
        throw UsageError(text::kNotAModel, {"--model", model_name});
    // Exactly one file, so a shell pattern that expands to several names is refused instead of
    // fitting the first and ignoring the others.
    if (arguments.Positional().size() != 1)
        throw UsageError(text::kGiveOnePairsFile);
    const std::filesystem::path pairs = arguments.Positional()[0];
    // Only noted here; the target is not looked at until the report is out.
    const std::optional<std::string> save = arguments.Value("--save");

    // Trouble comes back in `refusal`. A file that could not be read gives status 3, and other
    // refusals, such as a line that is not a control point, give 1.
    const fit::ControlPoints points = fit::ReadControlPoints(pairs);
    if (points.refusal) {
        Error(points.refusal->Text(language));
        return points.refusal->what == text::kReadFailed ? kFileFailed : kStopped;
    }
    const fit::FitOutcome outcome = fit::FitControlPoints(points.points, files::SystemOf(from), files::SystemOf(to),
                                                          *model, arguments.Flag("--keep-all"), pairs);
    // Must be tested before `fit` is dereferenced below. No file is at fault at this point, so the
    // status is 1.
    if (outcome.refusal) {
        Error(outcome.refusal->Text(language));
        return kStopped;
    }
    // Only the file's name goes into the report, without its folder.
    std::cout << fit::FitReport(*outcome.fit, systems::SystemName(from), systems::SystemName(to),
                                pairs.filename().string(), language);
    // The output is buffered, so a full disk or a closed pipe may show only when it is flushed.
    // Without this the test below could pass and the loss go unnoticed.
    std::cout.flush();
    // Leaves before the save: a run whose report was lost writes no transformation either.
    if (!std::cout) {
        Error("standard output: write failed");
        return kFileFailed;
    }
    if (!save)
        return kCompleted;

    // Only a local transformation is replaced: a mistyped --save must not
    // take the place of the pairs file or of anything else.
    const std::filesystem::path target = *save;
    // Covers both the look at the old file and the writing of the new one, so a FileError from
    // either gives status 3.
    try {
        // Three cases: no file at the target goes on to the save, and OpenLocalFile is not called;
        // a file that opens as a local transformation is replaced; one that is refused stays as it
        // is, with status 1.
        if (files::ReplacingFile::TargetExists(target) && fit::OpenLocalFile(target).refusal) {
            Error(files::FileMessage{.path = target, .what = text::kNotALocalToReplace, .values = {}}.Text(language));
            return kStopped;
        }
        // The systems are stored with the fit, so the file tells which conversion it belongs to.
        fit::SaveLocalFile(target, *outcome.fit, from, to);
    } catch (const files::FileError& error) {
        Error(error.message().Text(language));
        return kFileFailed;
    }
    // Sent to standard error although it reports success, which keeps standard output to the
    // report alone. The language is again an offset added to the message's id.
    const std::string values[] = {target.string()};
    Error(text::Format(text::LoadString(text::kLocalSaved + language), values));
    return kCompleted;
}

}  // namespace orvalis::cli
