// The extension _orvalis: arrays through the conversion layer and the engine,
// files through ConvertFile. The package's Python files give it its public
// names, its exceptions and its documentation.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "convert/conversion.h"
#include "convert/method.h"
#include "engine/engine.h"
#include "files/conversion_frame.h"
#include "files/convert_file.h"
#include "files/declared_system.h"
#include "files/file_error.h"
#include "files/grid_file.h"
#include "files/replacing_file.h"
#include "fit/adjustment.h"
#include "fit/control_points.h"
#include "fit/local_file.h"
#include "fit/report.h"
#include "options/conversion_options.h"
#include "systems/names.h"
#include "text/messages.h"
#include "text/string_table.h"
#include "text/text_error.h"

namespace py = pybind11;

namespace orvalis::python {
namespace {

using InputArray = py::array_t<double, py::array::c_style | py::array::forcecast>;
using StatusArray = py::array_t<std::uint8_t>;

std::vector<py::ssize_t> ShapeOf(const py::array& array)
{
    return {array.shape(), array.shape() + array.ndim()};
}

// x and y as a pair of new float64 arrays of their common shape, for the
// caller to convert in place.
std::pair<py::array_t<double>, py::array_t<double>> CopyPair(const InputArray& x, const InputArray& y)
{
    if (ShapeOf(x) != ShapeOf(y))
        throw std::invalid_argument("x and y differ in shape");
    py::array_t<double> x_out(ShapeOf(x));
    py::array_t<double> y_out(ShapeOf(y));
    std::copy_n(x.data(), x.size(), x_out.mutable_data());
    std::copy_n(y.data(), y.size(), y_out.mutable_data());
    return {std::move(x_out), std::move(y_out)};
}

// Raised as orvalis.SystemNameError, a ValueError.
struct SystemNameError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Said in the language of the call: English where it takes none.
files::PanelSelection SystemNamed(const std::string& name, const char* what, int language)
{
    try {
        return systems::ParseSystem(name);
    } catch (const text::TextError& error) {
        throw SystemNameError(std::string(what) + ": " + error.Text(language));
    }
}

// Raised as orvalis.GridError, an orvalis.FileError.
struct GridFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Raised as orvalis.LocalTransformationError, an orvalis.FileError.
struct LocalFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The conversion options as the keyword arguments name them.
constexpr options::OptionNames kOptionNames{.grid = "grid",
                                          .grid_fallback = "grid_fallback",
                                          .local = "local",
                                          .geoid = "geoid",
                                          .keep_heights = "keep_heights"};

// The conversion options of a call from `from` to `to`, as the keyword
// arguments name them, each file opened once for the call: read as the command
// line reads its own. A file that cannot be used raises its message in the
// language given, as the error of its kind.
convert::ConversionOptions ConversionOptionsOf(const options::OptionTexts& texts, const files::PanelSelection& from,
                                               const files::PanelSelection& to, int language)
{
    options::OpenedOptions opened;
    try {
        opened = options::OpenConversionOptions(texts, kOptionNames, from, to);
    } catch (const text::TextError& error) {
        throw py::value_error(error.Text(language));
    }
    if (opened.refusal && opened.refused == options::RefusedOption::Local)
        throw LocalFileError(opened.refusal->Text(language));
    if (opened.refusal)
        throw GridFileError(opened.refusal->Text(language));
    return std::move(opened.options);
}

// Raised as orvalis.FitRefused.
struct FitRefusedError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int LanguageNamed(const std::string& name)
{
    if (const std::optional<int> language = text::LanguageNamed(name))
        return *language;
    throw py::value_error(text::TextError(text::kNotALanguage, {"lang", name}).what());
}

// A point's method as one int32 for Python: the kind in bits 0-3, the local
// correction's region or sector code in bits 4-11, bit 12 for a point no grid
// covers, bit 13 for a height through the call's geoid, and in bits 16-23 and 24-31 the two datums of a shift or an
// identification, or the grids' places in the call's list counted from 1.
// The package documents the kinds; describe_method reads the rest.
constexpr int kMethodKindBits = 0xF;
constexpr int kCorrectionShift = 4;
constexpr int kFallbackBit = 1 << 12;
constexpr int kGeoidBit = 1 << 13;
constexpr int kFirstShift = 16;
constexpr int kSecondShift = 24;

int GridPlace(const grids::Grid* grid, const convert::ConversionOptions& options)
{
    for (std::size_t i = 0; i < options.grids.size(); ++i)
        if (options.grids[i].get() == grid)
            return static_cast<int>(i) + 1;
    return 0;
}

std::int32_t MethodCode(const convert::PointMethod& method, const convert::ConversionOptions& options)
{
    std::int32_t code = static_cast<int>(method.kind) | method.correction << kCorrectionShift |
                        (method.fallback ? kFallbackBit : 0) | (method.geoid != nullptr ? kGeoidBit : 0);
    switch (method.kind) {
        case convert::MethodKind::Grid:
            code |= GridPlace(method.first, options) << kFirstShift | GridPlace(method.second, options) << kSecondShift;
            break;
        case convert::MethodKind::TakenEqual:
        case convert::MethodKind::DatumShift:
            code |= method.fromDatum << kFirstShift | method.toDatum << kSecondShift;
            break;
        default:
            break;
    }
    return code;
}

// The grids' places in the code name grids of `options`; a code the
// conversion could not have given is refused.
convert::PointMethod MethodOfCode(std::int32_t code, const convert::ConversionOptions& options)
{
    convert::PointMethod method;
    const int kind = code & kMethodKindBits;
    if (code < 0 || kind > static_cast<int>(convert::MethodKind::Local))
        throw py::value_error("method: " + std::to_string(code) + " is no method of orvalis.convert");
    method.kind = static_cast<convert::MethodKind>(kind);
    method.correction = static_cast<std::uint8_t>(code >> kCorrectionShift & 0xFF);
    method.fallback = (code & kFallbackBit) != 0;
    if ((code & kGeoidBit) != 0) {
        if (!options.geoid)
            throw py::value_error("method " + std::to_string(code) +
                                  " took a height through a geoid: pass the same geoid argument");
        method.geoid = options.geoid.get();
    }
    const int first = code >> kFirstShift & 0xFF;
    const int second = code >> kSecondShift & 0xFF;
    if (method.kind == convert::MethodKind::Grid) {
        const auto grid = [&](int place) -> const grids::Grid* {
            if (place == 0)
                return nullptr;
            if (place > static_cast<int>(options.grids.size()))
                throw py::value_error("method " + std::to_string(code) + " names grid " + std::to_string(place) +
                                      " of the grids given to convert: pass the same grid argument");
            return options.grids[static_cast<std::size_t>(place) - 1].get();
        };
        method.first = grid(first);
        method.second = grid(second);
        if (method.first == nullptr)
            throw py::value_error("method: " + std::to_string(code) + " is no method of orvalis.convert");
    } else if (method.kind == convert::MethodKind::Local) {
        if (!options.local)
            throw py::value_error("method " + std::to_string(code) +
                                  " is a local transformation's: pass the same local argument");
        method.local = options.local.get();
    } else {
        method.fromDatum = first;
        method.toDatum = second;
    }
    return method;
}

std::string DescribeMethod(std::int32_t code, const std::vector<std::string>& grids, const std::string& local,
                           const std::string& geoid, const std::string& lang)
{
    const int language = LanguageNamed(lang);
    convert::ConversionOptions options;
    if (!geoid.empty()) {
        files::GeoidFile file = files::OpenGeoidFile(geoid);
        if (file.refusal)
            throw GridFileError(file.refusal->Text(language));
        options.geoid = std::move(file.geoid);
    }
    files::GridFiles opened;
    try {
        opened = files::OpenGridArguments(grids, "grid");
    } catch (const text::TextError& error) {
        throw py::value_error(error.what());
    }
    if (opened.refusal)
        throw GridFileError(opened.refusal->Text(language));
    options.grids = std::move(opened.grids);
    if (!local.empty()) {
        const fit::LocalFile file = fit::OpenLocalFile(local);
        if (file.refusal)
            throw LocalFileError(file.refusal->Text(language));
        options.local = file.transformation;
    }
    return convert::DescribeMethod(MethodOfCode(code, options), language);
}

py::tuple Convert(const InputArray& x, const InputArray& y, const std::optional<InputArray>& h, const std::string& src,
                  const std::string& dst, unsigned threads, const std::vector<std::string>& grids, bool grid_fallback,
                  const std::string& local, const std::string& geoid, bool keep_heights, bool with_method)
{
    const files::PanelSelection from = SystemNamed(src, "src", text::kEnglish);
    const files::PanelSelection to = SystemNamed(dst, "dst", text::kEnglish);
    const options::OptionTexts texts{
        .grids = grids, .grid_fallback = grid_fallback, .local = local, .geoid = geoid, .keep_heights = keep_heights};
    const convert::ConversionOptions options = ConversionOptionsOf(texts, from, to, text::kEnglish);
    const files::ConversionFrame frame(from, to, options);
    if (h) {
        try {
            options::CheckHeights(frame, kOptionNames);
        } catch (const text::TextError& error) {
            throw py::value_error(error.Text(text::kEnglish));
        }
    }
    auto [x_out, y_out] = CopyPair(x, y);
    if (h && ShapeOf(*h) != ShapeOf(x))
        throw std::invalid_argument("h differs in shape from x and y");
    py::array_t<double> h_out(h ? ShapeOf(x) : std::vector<py::ssize_t>{0});
    if (h)
        std::copy_n(h->data(), h->size(), h_out.mutable_data());
    const std::span<double> hs(h_out.mutable_data(), static_cast<std::size_t>(h_out.size()));
    StatusArray status(ShapeOf(x));
    const auto size = static_cast<std::size_t>(x_out.size());
    const std::span<double> xs(x_out.mutable_data(), size);
    const std::span<double> ys(y_out.mutable_data(), size);
    static_assert(sizeof(convert::PointStatus) == sizeof(std::uint8_t), "the status array's elements");
    const std::span<convert::PointStatus> statuses(reinterpret_cast<convert::PointStatus*>(status.mutable_data()),
                                                   size);
    std::vector<convert::PointMethod> methods(with_method ? size : 0);
    py::array_t<std::int32_t> method_codes(with_method ? ShapeOf(x) : std::vector<py::ssize_t>{0});
    const std::span<convert::PointMethod> all_methods(methods);
    // In blocks of a fraction of a second each, so that Ctrl-C (or any
    // signal Python handles) is answered between them, not after the whole.
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    for (std::size_t begin = 0; begin < size; begin += kBlock) {
        const std::size_t count = std::min(kBlock, size - begin);
        {
            py::gil_scoped_release unlocked;
            const std::span<double> block_x = xs.subspan(begin, count);
            const std::span<double> block_y = ys.subspan(begin, count);
            // A geographic pair out of its ranges is refused as the window's
            // fields refuse it; without a number it converts to nothing.
            for (std::size_t i = 0; i < count; ++i) {
                if (frame.RefuseInput(block_x[i], block_y[i]))
                    block_x[i] = block_y[i] = std::numeric_limits<double>::quiet_NaN();
            }
            convert::ConvertOnThreads(frame, block_x, block_y, hs.empty() ? hs : hs.subspan(begin, count),
                                      statuses.subspan(begin, count), threads,
                                      all_methods.empty() ? all_methods : all_methods.subspan(begin, count));
        }
        if (PyErr_CheckSignals() != 0)
            throw py::error_already_set();
    }
    std::int32_t* codes = method_codes.mutable_data();
    for (std::size_t i = 0; i < methods.size(); ++i)
        codes[i] = MethodCode(methods[i], options);
    return py::make_tuple(std::move(x_out), std::move(y_out), std::move(h_out), std::move(status),
                          std::move(method_codes));
}

using ParameterArray = std::array<double, 15>;

// The code of a pair that is not two numbers (NaN, infinite), never given to
// the engine: none of its own codes is negative.
constexpr std::int32_t kNotANumberCode = -1;

py::tuple Engine(const InputArray& x, const InputArray& y, int in_sys, int in_zone, int in_unit, int in_datum,
                 const ParameterArray& in_parm, int out_sys, int out_zone, int out_unit, int out_datum,
                 const ParameterArray& out_parm, int err_mode, const std::string& err_file, int parm_mode,
                 const std::string& parm_file, const std::string& nad27, const std::string& nad83)
{
    auto [x_out, y_out] = CopyPair(x, y);
    py::array_t<std::int32_t> codes(ShapeOf(x));
    double* xs = x_out.mutable_data();
    double* ys = y_out.mutable_data();
    std::int32_t* code = codes.mutable_data();
    {
        py::gil_scoped_release unlocked;
        // One engine and one pair of frames for the call: the reports are
        // set and the frames checked once, a set-up is made once.
        engine::Engine engine;
        const int report_error = engine.set_reports(err_mode, err_file, parm_mode, parm_file);
        engine.set_state_plane_files(nad27, nad83);
        const engine::Frame from(in_sys, in_zone, in_unit, in_datum, in_parm);
        const engine::Frame to(out_sys, out_zone, out_unit, out_datum, out_parm);
        for (py::ssize_t i = 0; i < x_out.size(); ++i) {
            // The engine would carry a NaN through and report success.
            if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) {
                xs[i] = ys[i] = std::numeric_limits<double>::quiet_NaN();
                code[i] = kNotANumberCode;
                continue;
            }
            const int err = report_error != 0 ? report_error : engine.Convert(from, to, xs[i], ys[i]);
            if (err != 0)
                xs[i] = ys[i] = std::numeric_limits<double>::quiet_NaN();
            code[i] = err;
        }
    }
    return py::make_tuple(std::move(x_out), std::move(y_out), std::move(codes));
}

// The file conversion's front end in Python: messages collected in the
// chosen language, progress handed to a callback, and a stop when the
// callback raises or a signal handler does (Ctrl-C raises KeyboardInterrupt).
// ConvertFile runs without the GIL; Python is entered only under it.
class PythonFrontEnd : public files::ConversionFrontEnd {
public:
    PythonFrontEnd(int language, bool overwrite, py::object progress)
        : language_(language), overwrite_(overwrite), progress_(std::move(progress))
    {
    }

    void ShowMessage(int id) override
    {
        messages_.emplace_back(text::LoadString(id + language_));
    }

    bool AskOverwrite(std::span<const std::filesystem::path> existing) override
    {
        if (!overwrite_)
            messages_.push_back(files::DeclinedOverwriteText(existing, text::kNotReplacedPassOverwrite, language_));
        return overwrite_;
    }

    void ShowFileMessage(const files::FileMessage& message) override { messages_.push_back(message.Text(language_)); }

    // Kept for convert_file's result; the message itself is the caller's to print.
    void ShowCompleted(const files::ConversionSummary& summary) override { summary_ = summary; }

    void SetProgressRange(int upper) override
    {
        upper_ = upper;
        position_ = 0;
        Report();
    }

    // Position 0 comes with the range; ConvertFile's return to 0 after its
    // final message is no progress and is not reported.
    void SetProgressPosition(int position) override
    {
        if (position == position_ || position == 0)
            return;
        position_ = position;
        Report();
    }

    // Asked after every line or record: Python's signal handlers run under
    // the GIL, taken at most every kSignalInterval.
    bool StopRequested() const override
    {
        if (error_)
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now - signals_checked_ < kSignalInterval)
            return false;
        signals_checked_ = now;
        py::gil_scoped_acquire locked;
        if (PyErr_CheckSignals() != 0)
            error_.emplace();
        return error_.has_value();
    }

    // The error that stopped the conversion, raised again in the caller.
    std::optional<py::error_already_set>& Error() { return error_; }
    const std::vector<std::string>& Messages() const { return messages_; }
    const std::optional<files::ConversionSummary>& Summary() const { return summary_; }

private:
    static constexpr std::chrono::milliseconds kSignalInterval{50};

    void Report()
    {
        if (progress_.is_none() || error_)
            return;
        py::gil_scoped_acquire locked;
        try {
            progress_(position_, upper_);
        } catch (py::error_already_set& error) {
            error_.emplace(std::move(error));
        }
    }

    int language_;
    bool overwrite_;
    py::object progress_;
    int upper_ = 0;
    int position_ = 0;
    std::vector<std::string> messages_;
    std::optional<files::ConversionSummary> summary_;
    mutable std::optional<py::error_already_set> error_;
    mutable std::chrono::steady_clock::time_point signals_checked_{};
};

// The layout of a text file as header_lines and columns ("X,Y" or "X,Y,H",
// "" for the pair grammar) give it.
files::CsvLayout LayoutOf(long long header_lines, const std::string& columns, int language)
{
    files::CsvLayout layout;
    if (header_lines < 0)
        throw py::value_error(
            text::TextError(text::kOptionFromTo, {"header_lines", "0", std::to_string(std::numeric_limits<long long>::max())})
                .Text(language));
    layout.header_lines = static_cast<std::uint64_t>(header_lines);
    if (!columns.empty()) {
        try {
            layout.columns = files::ParseColumns(columns, true);
        } catch (const text::TextError& error) {
            throw py::value_error("columns: " + error.Text(language));
        }
    }
    return layout;
}

// What a completed conversion did, as convert_file's result takes it: the
// items and what they are, the seconds, and per method (most points first)
// its kind, name, accuracy and points, the names in the language of the call.
// Made while the conversion's grids, which the methods point to, are alive.
py::tuple SummaryOf(const files::ConversionSummary& summary, int language)
{
    const char* item = "";
    switch (summary.item) {
        case text::CountedItem::Lines:
            item = "lines";
            break;
        case text::CountedItem::Records:
            item = "records";
            break;
        case text::CountedItem::Features:
            item = "features";
            break;
    }
    py::list methods;
    for (const convert::TallyLine& line : convert::TallyLines(summary.methods, language))
        methods.append(py::make_tuple(static_cast<int>(line.kind), line.method, line.accuracy, line.count));
    return py::make_tuple(summary.count, item, summary.seconds, methods);
}

// The result by name, the messages the command line would print, one per
// line, and the summary of a completed conversion (None otherwise); an error
// raised by the progress callback or a signal handler is raised again.
py::tuple ConvertFile(const std::string& input, const std::string& output, const std::string& src,
                      const std::string& dst, bool overwrite, py::object progress, const std::string& lang,
                      const std::vector<std::string>& grids, bool grid_fallback, const std::string& local,
                      long long header_lines, const std::string& columns, const std::string& geoid,
                      bool keep_heights)
{
    const int language = LanguageNamed(lang);
    // src="auto": the system the input declares, or why it cannot be taken.
    std::optional<files::PanelSelection> declared;
    if (files::NamesDeclaredSystem(src)) {
        files::SystemFromFile from_file;
        try {
            py::gil_scoped_release unlocked;
            from_file = files::InputSystemOf(input);
        } catch (const files::FileError& error) {
            return py::make_tuple("file_error", error.message().Text(language), py::none());
        }
        if (!from_file.system)
            return py::make_tuple("refused", from_file.refusal->Text(language), py::none());
        declared = from_file.system;
    }
    const files::PanelSelection from = declared ? *declared : SystemNamed(src, "src", language);
    const files::PanelSelection to = SystemNamed(dst, "dst", language);
    const files::CsvLayout layout = LayoutOf(header_lines, columns, language);
    const options::OptionTexts texts{
        .grids = grids, .grid_fallback = grid_fallback, .local = local, .geoid = geoid, .keep_heights = keep_heights};
    const files::ConversionFrame frame(from, to, ConversionOptionsOf(texts, from, to, language));
    // Before any output is written.
    try {
        const std::filesystem::path inputs[] = {input};
        options::CheckFileHeights(frame, kOptionNames, inputs, layout);
    } catch (const text::TextError& error) {
        throw py::value_error(error.Text(language));
    }
    PythonFrontEnd front_end(language, overwrite, std::move(progress));
    files::ConversionResult result;
    {
        py::gil_scoped_release unlocked;
        result = files::ConvertFile(input, output, frame, front_end, 0, layout);
    }
    if (front_end.Error())
        throw std::move(*front_end.Error());
    std::string messages;
    for (const std::string& message : front_end.Messages())
        messages += (messages.empty() ? "" : "\n") + message;
    const char* name = "";
    switch (result) {
        case files::ConversionResult::Declined:
            name = "declined";
            break;
        case files::ConversionResult::Refused:
            name = "refused";
            break;
        case files::ConversionResult::Completed:
            name = "completed";
            break;
        case files::ConversionResult::Stopped:
            name = "stopped";
            break;
        case files::ConversionResult::FileError:
            name = "file_error";
            break;
        case files::ConversionResult::Cancelled:
            name = "cancelled";
            break;
    }
    py::object summary = py::none();
    if (result == files::ConversionResult::Completed && front_end.Summary())
        summary = SummaryOf(*front_end.Summary(), language);
    return py::make_tuple(name, messages, summary);
}

// Fits a local transformation as `orvalis-cli fit` does: the report, and the
// file written when `save` is not "".
std::string Fit(const std::string& pairs, const std::string& src, const std::string& dst, const std::string& model_name,
                bool keep_all, const std::string& save, const std::string& lang)
{
    const int language = LanguageNamed(lang);
    const files::PanelSelection from = SystemNamed(src, "src", language);
    const files::PanelSelection to = SystemNamed(dst, "dst", language);
    const std::optional<fit::LocalModel> model = fit::ModelNamed(model_name);
    if (!model)
        throw py::value_error(text::TextError(text::kNotAModel, {"model", model_name}).Text(language));
    const fit::ControlPoints points = fit::ReadControlPoints(pairs);
    if (points.refusal && points.refusal->what == text::kReadFailed)
        throw LocalFileError(points.refusal->Text(language));
    if (points.refusal)
        throw FitRefusedError(points.refusal->Text(language));
    const fit::FitOutcome outcome =
        fit::FitControlPoints(points.points, files::SystemOf(from), files::SystemOf(to), *model, keep_all, pairs);
    if (outcome.refusal)
        throw FitRefusedError(outcome.refusal->Text(language));
    if (!save.empty()) {
        try {
            if (files::ReplacingFile::TargetExists(save) && fit::OpenLocalFile(save).refusal)
                throw FitRefusedError(
                    files::FileMessage{.path = save, .what = text::kNotALocalToReplace, .values = {}}.Text(language));
            fit::SaveLocalFile(save, *outcome.fit, from, to);
        } catch (const files::FileError& error) {
            throw LocalFileError(error.message().Text(language));
        }
    }
    return fit::FitReport(*outcome.fit, systems::SystemName(from), systems::SystemName(to),
                          std::filesystem::path(pairs).filename().string(), language);
}

}  // namespace
}  // namespace orvalis::python

PYBIND11_MODULE(_orvalis, module)
{
    using namespace orvalis;
    module.doc() = "The C++ core of the orvalis package; use the functions of orvalis itself.";
    py::register_exception_translator([](std::exception_ptr raised) {
        try {
            if (raised)
                std::rethrow_exception(raised);
        } catch (const python::SystemNameError& error) {
            const py::object type = py::module_::import("orvalis").attr("SystemNameError");
            PyErr_SetString(type.ptr(), error.what());
        } catch (const python::GridFileError& error) {
            const py::object type = py::module_::import("orvalis").attr("GridError");
            PyErr_SetString(type.ptr(), error.what());
        } catch (const python::LocalFileError& error) {
            const py::object type = py::module_::import("orvalis").attr("LocalTransformationError");
            PyErr_SetString(type.ptr(), error.what());
        } catch (const python::FitRefusedError& error) {
            const py::object type = py::module_::import("orvalis").attr("FitRefused");
            PyErr_SetString(type.ptr(), error.what());
        }
    });
    module.attr("CONVERTED") = static_cast<int>(convert::PointStatus::Converted);
    module.attr("OUTSIDE_AREA") = static_cast<int>(convert::PointStatus::OutsideArea);
    module.attr("NOT_CONVERTIBLE") = static_cast<int>(convert::PointStatus::NotConvertible);
    module.attr("OUTSIDE_GRIDS") = static_cast<int>(convert::PointStatus::OutsideGrids);
    module.attr("OTHER_GB_ZONE") = static_cast<int>(convert::PointStatus::OtherGaussBoagaZone);
    module.attr("FAR_FROM_ZONE") = static_cast<int>(convert::PointStatus::FarFromZone);
    module.attr("LON_LAT_SWAPPED") = static_cast<int>(convert::PointStatus::LonLatSwapped);
    module.attr("OUTSIDE_LOCAL") = static_cast<int>(convert::PointStatus::OutsideLocal);
    module.attr("METHOD_NONE") = static_cast<int>(convert::MethodKind::None);
    module.attr("METHOD_PROJECTION") = static_cast<int>(convert::MethodKind::Projection);
    module.attr("METHOD_TAKEN_EQUAL") = static_cast<int>(convert::MethodKind::TakenEqual);
    module.attr("METHOD_DATUM_SHIFT") = static_cast<int>(convert::MethodKind::DatumShift);
    module.attr("METHOD_LOCAL_CORRECTIONS") = static_cast<int>(convert::MethodKind::LocalCorrections);
    module.attr("METHOD_GRID") = static_cast<int>(convert::MethodKind::Grid);
    module.attr("METHOD_LOCAL_TRANSFORMATION") = static_cast<int>(convert::MethodKind::Local);
    module.attr("OUTSIDE_GEOID") = static_cast<int>(convert::PointStatus::OutsideGeoid);
    module.def("convert", &python::Convert, py::arg("x"), py::arg("y"), py::arg("h").none(true), py::arg("src"),
               py::arg("dst"), py::arg("threads"), py::arg("grids"), py::arg("grid_fallback"), py::arg("local"),
               py::arg("geoid"), py::arg("keep_heights"), py::arg("with_method"));
    module.def("describe_method", &python::DescribeMethod, py::arg("method"), py::arg("grids"), py::arg("local"),
               py::arg("geoid"), py::arg("lang"));
    module.def("engine", &python::Engine, py::arg("x"), py::arg("y"), py::arg("in_sys"), py::arg("in_zone"),
               py::arg("in_unit"), py::arg("in_datum"), py::arg("in_parm"), py::arg("out_sys"), py::arg("out_zone"),
               py::arg("out_unit"), py::arg("out_datum"), py::arg("out_parm"), py::arg("err_mode"),
               py::arg("err_file"), py::arg("parm_mode"), py::arg("parm_file"), py::arg("nad27"), py::arg("nad83"));
    module.attr("__version__") = ORVALIS_VERSION;
    module.def("convert_file", &python::ConvertFile, py::arg("src_path"), py::arg("dst_path"), py::arg("src"),
               py::arg("dst"), py::arg("overwrite"), py::arg("progress"), py::arg("lang"), py::arg("grids"),
               py::arg("grid_fallback"), py::arg("local"), py::arg("header_lines"), py::arg("columns"),
               py::arg("geoid"), py::arg("keep_heights"));
    module.def("fit", &python::Fit, py::arg("pairs"), py::arg("src"), py::arg("dst"), py::arg("model"),
               py::arg("keep_all"), py::arg("save"), py::arg("lang"));
}
