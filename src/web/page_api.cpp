// What the browser page calls in the core: the string table, the systems of
// its lists, one point as `orvalis-cli point` converts it and one file as
// `orvalis-cli file` converts it. The page's script (page.js, worker.js) only
// translates between these and the page.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/method.h"
#include "entry/dms.h"
#include "entry/geographic_range.h"
#include "entry/number_text.h"
#include "files/conversion_frame.h"
#include "files/convert_file.h"
#include "systems/descriptors.h"
#include "systems/names.h"
#include "text/captions.h"
#include "text/messages.h"
#include "text/string_table.h"
#include "text/summary.h"

namespace orvalis::web {
namespace {

using emscripten::val;

int Language(const std::string& code)
{
    return text::LanguageNamed(code).value_or(text::kItalian);
}

std::string Text(int id, int language)
{
    return std::string(text::LoadString(id + language));
}

// The page's texts by the names its elements carry (data-text="NAME").
struct NamedText {
    const char* name;
    int id;
};
constexpr std::array kPageTexts = std::to_array<NamedText>({
    {"title", text::caption::kPageTitle},
    {"pointsTab", text::caption::kPointsTab},
    {"filesTab", text::caption::kFilesTab},
    {"infoTab", text::caption::kInfoTab},
    {"from", text::caption::kConvertFrom},
    {"to", text::caption::kConvertTo},
    {"input", text::caption::kInputCoordinates},
    {"output", text::caption::kOutputCoordinates},
    {"convert", text::caption::kConvert},
    {"copy", text::caption::kCopy},
    {"cancel", text::caption::kCancel},
    {"degreesHead", text::caption::kDegreesHead},
    {"chooseFiles", text::caption::kChooseFiles},
    {"dropFiles", text::caption::kDropFiles},
    {"download", text::caption::kDownloadResult},
    {"filesStay", text::caption::kFilesStayHere},
    {"gisElsewhere", text::caption::kGisElsewhere},
    {"version", text::caption::kVersion},
    {"accuracy", text::caption::kAccuracy},
    {"accuracyNote", text::caption::kAccuracyNote},
    {"programs", text::caption::kPrograms},
    {"programsText", text::caption::kProgramsText},
    {"otherLanguage", text::caption::kOtherLanguage},
    {"copied", text::caption::kCopied},
    {"wrongFileSet", text::caption::kWrongFileSet},
    {"zipWithoutData", text::caption::kZipWithoutData},
    {"zipUnreadable", text::caption::kZipUnreadable},
    {"conversionCancelled", text::kConversionCancelled},
    {"numberRequired", text::kNumberRequired},
    {"offline", text::caption::kOffline},
    {"decimals", text::caption::kDecimals},
    {"decimalsByMethod", text::caption::kDecimalsByMethod},
});

val PageTexts(const std::string& language_code)
{
    const int language = Language(language_code);
    val texts = val::object();
    for (const NamedText& entry : kPageTexts)
        texts.set(entry.name, Text(entry.id, language));
    return texts;
}

// The systems of the page's lists by their command-line names, which
// systems::ParseSystem reads: Gauss-Boaga, UTM 32 to 34 and geographic on
// each datum of the systems' description, the Italy zone on RDN2008.
val Systems(const std::string& language_code)
{
    const int language = Language(language_code);
    val list = val::array();
    const auto add = [&](const std::string& name, const std::string& label) {
        val entry = val::object();
        entry.set("name", name);
        entry.set("label", label);
        entry.set("geographic", systems::ParseSystem(name).system == systems::PanelSystem::Geographic);
        list.call<void>("push", entry);
    };
    add("gb:west", "Gauss-Boaga " + Text(text::caption::kWestZone, language));
    add("gb:east", "Gauss-Boaga " + Text(text::caption::kEastZone, language));
    for (const int zone : {32, 33, 34}) {
        for (const systems::DatumDescriptor& datum : systems::kDatums)
            add("utm:" + std::to_string(zone) + ":" + std::string(datum.key),
                "UTM " + std::to_string(zone) + " " + std::string(datum.name));
    }
    for (const systems::DatumDescriptor& datum : systems::kDatums)
        add("geo:" + std::string(datum.key), Text(text::caption::kGeographic, language) + " " + std::string(datum.name));
    const systems::DatumDescriptor& rdn2008 = *systems::Describe(systems::PanelDatum::Rdn2008);
    add("italy:" + std::string(rdn2008.key), Text(text::caption::kItalyZone, language) + " " + std::string(rdn2008.name));
    return list;
}

// The methods of the conversions between the page's systems and the accuracy
// to expect of each, as the conversion layer states it (no grids: the page
// loads none).
val AccuracyTable(const std::string& language_code)
{
    val rows = val::array();
    for (const convert::AccuracyRow& entry : convert::AccuracyTable(Language(language_code), false)) {
        val row = val::object();
        row.set("method", entry.method);
        row.set("accuracy", entry.accuracy);
        rows.call<void>("push", row);
    }
    return rows;
}

// The captions of a system's two coordinates and their unit.
val Axes(const std::string& system, const std::string& language_code)
{
    const int language = Language(language_code);
    const systems::PanelSystem panel = systems::ParseSystem(system).system;
    val axes = val::object();
    const auto set = [&](int x, int y, const char* unit) {
        axes.set("x", Text(x, language));
        axes.set("y", Text(y, language));
        axes.set("unit", std::string(unit));
    };
    if (panel == systems::PanelSystem::Geographic)
        set(text::caption::kLongitude, text::caption::kLatitude, "°");
    else if (panel == systems::PanelSystem::Utm)
        set(text::caption::kUtmEast, text::caption::kUtmNorth, "m");
    else if (panel == systems::PanelSystem::GaussBoaga)
        set(text::caption::kGbEast, text::caption::kGbNorth, "m");
    else
        set(text::caption::kEast, text::caption::kNorth, "m");
    return axes;
}

std::string DmsText(double degrees)
{
    const entry::Dms dms = entry::DegToDms(degrees);
    return entry::FormatGeneral15(dms.degrees) + "° " + entry::FormatGeneral15(dms.minutes) + "' " +
           entry::FormatGeneral15(dms.seconds) + "\"";
}

// One point, as `orvalis-cli point` converts and prints it: rounded as the
// method rounds, up to 15 significant digits, or unrounded with `decimals`
// decimals (0 to 12, as --decimals; -1 for none); a point outside the area is
// -1 -1, one refused or not convertible shows no number, each with its message.
val ConvertPoint(const std::string& from_name, const std::string& to_name, const std::string& x_text,
                 const std::string& y_text, int decimals, const std::string& language_code)
{
    const int language = Language(language_code);
    val result = val::object();
    result.set("converted", false);
    const systems::PanelSelection from = systems::ParseSystem(from_name);
    const systems::PanelSelection to = systems::ParseSystem(to_name);
    const std::optional<double> x_read = entry::ParseNumber(x_text);
    const std::optional<double> y_read = entry::ParseNumber(y_text);
    if (!x_read || !y_read) {
        result.set("message", Text(text::kNumberRequired, language));
        result.set("field", std::string(x_read ? "y" : "x"));
        return result;
    }
    if (from.system == systems::PanelSystem::Geographic) {
        if (const std::optional<int> refusal = entry::CheckGeographicPoint(*x_read, *y_read)) {
            result.set("message", Text(*refusal, language));
            result.set("field", std::string(*refusal == text::kLatitudeOutOfRange ? "y" : "x"));
            return result;
        }
    }
    const files::ConversionFrame frame(from, to, decimals < 0);
    const auto format = [decimals](double value) {
        return decimals < 0 ? entry::FormatGeneral15(value) : entry::FormatFixed(value, decimals);
    };
    double x = *x_read;
    double y = *y_read;
    convert::PointMethod method;
    const convert::PointStatus status = frame.Convert(x, y, method);
    if (status == convert::PointStatus::OutsideArea)
        x = y = -1.0;
    if (status != convert::PointStatus::Converted) {
        result.set("message", Text(convert::RefusalMessage(status, frame.From()), language));
    } else {
        result.set("converted", true);
        result.set("method", convert::DescribeMethod(method, language));
    }
    // No number that could pass for a result, as the command line prints.
    if (status == convert::PointStatus::Converted || status == convert::PointStatus::OutsideArea) {
        result.set("x", format(x));
        result.set("y", format(y));
    }
    if (status == convert::PointStatus::Converted && to.system == systems::PanelSystem::Geographic) {
        result.set("xDms", DmsText(x));
        result.set("yDms", DmsText(y));
    }
    return result;
}

// Degrees, minutes and seconds of a typed decimal angle; none for a text that
// is no number.
val DegreesToDms(const std::string& degrees_text)
{
    const std::optional<double> degrees = entry::ParseNumber(degrees_text);
    if (!degrees)
        return val::null();
    const entry::Dms dms = entry::DegToDms(*degrees);
    val parts = val::array();
    for (const double part : {dms.degrees, dms.minutes, dms.seconds})
        parts.call<void>("push", entry::FormatGeneral15(part));
    return parts;
}

// The decimal angle of typed degrees, minutes and seconds (empty parts are
// 0), or the message that refuses them.
val DmsToDegrees(const std::string& degrees_text, const std::string& minutes_text, const std::string& seconds_text,
                 const std::string& language_code)
{
    const int language = Language(language_code);
    val result = val::object();
    std::array<double, 3> parts{};
    const std::array<const std::string*, 3> texts = {&degrees_text, &minutes_text, &seconds_text};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (texts[i]->empty())
            continue;
        const std::optional<double> part = entry::ParseNumber(*texts[i]);
        if (!part) {
            result.set("message", Text(text::kNumberRequired, language));
            return result;
        }
        parts[i] = *part;
    }
    for (const double part : {parts[1], parts[2]}) {
        if (!entry::kMinutesRange.Contains(part)) {
            result.set("message", Text(entry::kMinutesRange.message, language));
            return result;
        }
    }
    result.set("degrees", entry::FormatGeneral15(entry::DmsToDeg(parts[0], parts[1], parts[2])));
    return result;
}

// What a file conversion tells the page: messages in the page's language,
// progress through `report("range" | "position", value)` when it changes.
class PageFrontEnd : public files::ConversionFrontEnd {
public:
    PageFrontEnd(int language, val report) : language_(language), report_(std::move(report)) {}

    void ShowMessage(int id) override { messages_.push_back(Text(id, language_)); }
    void ShowCompleted(const files::ConversionSummary& summary) override
    {
        messages_.push_back(text::ConversionSummary(language_, summary.count, summary.item, summary.seconds));
    }
    // The outputs are the worker's own, made for this conversion.
    bool AskOverwrite(std::span<const std::filesystem::path>) override { return true; }
    void ShowFileMessage(const files::FileMessage& message) override { messages_.push_back(message.Text(language_)); }
    void SetProgressRange(int upper) override
    {
        upper_ = upper;
        percent_ = -1;
        report_(std::string("range"), upper);
    }
    // A message to the page per percent: one per position (every 64 KiB of
    // input) cost a 1 M-line file a tenth of a second.
    void SetProgressPosition(int position) override
    {
        const long long percent = upper_ > 0 ? 100LL * position / upper_ : position;
        if (percent == percent_)
            return;
        percent_ = percent;
        report_(std::string("position"), position);
    }

    const std::vector<std::string>& Messages() const { return messages_; }

private:
    int language_;
    val report_;
    int upper_ = 0;
    long long percent_ = -1;
    std::vector<std::string> messages_;
};

std::string ResultName(files::ConversionResult result)
{
    switch (result) {
        case files::ConversionResult::Completed:
            return "completed";
        case files::ConversionResult::Stopped:
            return "stopped";
        case files::ConversionResult::FileError:
            return "fileError";
        case files::ConversionResult::Cancelled:
            return "cancelled";
        case files::ConversionResult::Declined:
        case files::ConversionResult::Refused:
            break;
    }
    return "refused";
}

// One file as `orvalis-cli file --threads 1` converts it, in the worker's
// file system; the result and the messages in order.
val ConvertFile(const std::string& input, const std::string& output, const std::string& from_name,
                const std::string& to_name, const std::string& language_code, val report)
{
    PageFrontEnd front_end(Language(language_code), std::move(report));
    const files::ConversionFrame frame(systems::ParseSystem(from_name), systems::ParseSystem(to_name));
    const files::ConversionResult result = files::ConvertFile(input, output, frame, front_end, 1);
    val answer = val::object();
    answer.set("result", ResultName(result));
    val messages = val::array();
    for (const std::string& message : front_end.Messages())
        messages.call<void>("push", message);
    answer.set("messages", messages);
    return answer;
}

std::string Version()
{
    return ORVALIS_VERSION;
}

}  // namespace
}  // namespace orvalis::web

EMSCRIPTEN_BINDINGS(orvalis)
{
    using namespace orvalis::web;
    emscripten::function("pageTexts", &PageTexts);
    emscripten::function("systems", &Systems);
    emscripten::function("axes", &Axes);
    emscripten::function("accuracyTable", &AccuracyTable);
    emscripten::function("convertPoint", &ConvertPoint);
    emscripten::function("degreesToDms", &DegreesToDms);
    emscripten::function("dmsToDegrees", &DmsToDegrees);
    emscripten::function("convertFile", &ConvertFile);
    emscripten::function("version", &Version);
}
