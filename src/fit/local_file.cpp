/*
 * Saves a fitted local transformation as JSON and rebuilds one from such a file. Saving turns the
 * fit into a JSON tree and writes its text through a ReplacingFile. Opening goes the other way:
 * read the text, parse it, check the fields, then construct the transformation from them. While
 * reading, a missing or unacceptable field travels as a BadField exception, which OpenLocalFile
 * turns into a refusal inside the returned LocalFile. The writing and reading halves spell the
 * field names separately, so a renamed or added field has to be changed in both.
 */
#include "fit/local_file.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "systems/names.h"
#include "files/conversion_frame.h"
#include "files/replacing_file.h"
#include "fit/whole_file.h"
#include "text/messages.h"

namespace orvalis::fit {
namespace {

using json = nlohmann::ordered_json;

// Written on saving and compared exactly on opening: changing it turns files already saved into
// foreign ones.
constexpr std::string_view kFormat = "orvalis-local-transformation";

// A field that is missing or not valid, by its path in the file.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `where` is the path before the key, its final dot included: "parameters." and "scale_ppm" give
// "parameters.scale_ppm" in the message. The result refers into `object`, which must outlive it.
const json& Field(const json& object, const char* key, const std::string& where)
{
    if (!object.is_object() || !object.contains(key))
        throw BadField(where + key);
    return object.at(key);
}

// An integer such as 5 passes as well as 5.0; a number in quotes does not.
double NumberField(const json& object, const char* key, const std::string& where = "")
{
    const json& value = Field(object, key, where);
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw BadField(where + key);
    return value.get<double>();
}

std::string StringField(const json& object, const char* key, const std::string& where = "")
{
    const json& value = Field(object, key, where);
    if (!value.is_string())
        throw BadField(where + key);
    return value.get<std::string>();
}

// A BadField from StringField passes through the catch unchanged, since it is a runtime_error and
// not an invalid_argument. Only a name that ParseSystem rejects is translated here.
files::PanelSelection SystemField(const json& object, const char* key)
{
    try {
        return systems::ParseSystem(StringField(object, key));
    } catch (const std::invalid_argument&) {
        throw BadField(key);
    }
}

// The keys depend on the model, and ReadParameters must ask for the same ones. Helmert has one
// rotation and one scale; for an affine model those two members hold the east axis and the
// `_north` members the other.
json ParametersOf(LocalModel model, const ReadableParameters& p)
{
    json parameters = {{"shift_east_m", p.shift_east}, {"shift_north_m", p.shift_north}};
    if (model == LocalModel::Helmert) {
        parameters["rotation_arcsec"] = p.rotation;
        parameters["scale_ppm"] = p.scale;
    } else if (model == LocalModel::Affine) {
        parameters["rotation_east_arcsec"] = p.rotation;
        parameters["rotation_north_arcsec"] = p.rotation_north;
        parameters["scale_east_ppm"] = p.scale;
        parameters["scale_north_ppm"] = p.scale_north;
    }
    return parameters;
}

// Only the model's own keys are read; the other members keep their defaults. The scale check
// excludes -1e6 itself, because the factor 1 + ppm / 1e6 would then be 0.
ReadableParameters ReadParameters(LocalModel model, const json& parameters)
{
    const std::string where = "parameters.";
    ReadableParameters p{.shift_east = NumberField(parameters, "shift_east_m", where),
                         .shift_north = NumberField(parameters, "shift_north_m", where)};
    if (model == LocalModel::Helmert) {
        p.rotation = NumberField(parameters, "rotation_arcsec", where);
        p.scale = NumberField(parameters, "scale_ppm", where);
    } else if (model == LocalModel::Affine) {
        p.rotation = NumberField(parameters, "rotation_east_arcsec", where);
        p.rotation_north = NumberField(parameters, "rotation_north_arcsec", where);
        p.scale = NumberField(parameters, "scale_east_ppm", where);
        p.scale_north = NumberField(parameters, "scale_north_ppm", where);
    }
    // A scale of -1e6 ppm or less would fold the plane.
    if (p.scale <= -1e6 || p.scale_north <= -1e6)
        throw BadField(where + "scale");
    return p;
}

// Leaves `transformation` null, so `refusal` has to be tested before the transformation is used.
LocalFile Refused(const std::filesystem::path& path, int what, int detail = 0, std::vector<std::string> values = {})
{
    LocalFile file;
    file.refusal = files::FileMessage{.path = path, .what = what, .detail = detail, .values = std::move(values)};
    return file;
}

// Lets BadField and the JSON library's exceptions out; OpenLocalFile catches both. Format and
// version come first, so that a foreign file is reported as foreign and not as one lacking some
// field.
LocalFile Read(const std::filesystem::path& path, const json& root)
{
    // The order of the tests matters: `at` is reached only once the root is known to be an object
    // with that key.
    if (!root.is_object() || !root.contains("format") || !root.at("format").is_string() ||
        root.at("format").get<std::string>() != kFormat)
        return Refused(path, text::kLocalForeign);
    // A missing version becomes a JSON null and appears as "null" in the message. A version of 1.0
    // is refused too, being a float and not an integer.
    const json version = root.contains("version") ? root.at("version") : json();
    if (!version.is_number_integer() || version.get<std::int64_t>() != kLocalFileVersion)
        return Refused(path, text::kLocalVersion, 0, {version.dump(), std::to_string(kLocalFileVersion)});

    LocalFile file;
    file.from = SystemField(root, "from");
    file.to = SystemField(root, "to");
    const std::optional<LocalModel> model = ModelNamed(StringField(root, "model"));
    if (!model)
        throw BadField("model");

    const json& frame_field = Field(root, "frame", "");
    const std::string frame_type = StringField(frame_field, "type", "frame.");
    // The output system dictates the frame: geographic needs "tangent", anything else "plane".
    // `file.to` must therefore be read before this. A plane keeps the default LocalFrame.
    const bool geographic = file.to.system == files::PanelSystem::Geographic;
    convert::LocalFrame frame;
    if (geographic) {
        if (frame_type != "tangent")
            throw BadField("frame.type");
        const double lon = NumberField(frame_field, "origin_lon", "frame.");
        const double lat = NumberField(frame_field, "origin_lat", "frame.");
        // Admits both longitude conventions: 190 and -170 name the same meridian and both pass.
        if (lon <= -180 || lon >= 360)
            throw BadField("frame.origin_lon");
        // The poles are excluded, as east and north have no definite direction there.
        if (lat <= -90 || lat >= 90)
            throw BadField("frame.origin_lat");
        frame = convert::LocalFrame(files::GetDatumCode(file.to), lon, lat);
    } else if (frame_type != "plane") {
        throw BadField("frame.type");
    }

    const json& extent = Field(root, "extent", "");
    const double centroid_east = NumberField(extent, "centroid_east", "extent.");
    const double centroid_north = NumberField(extent, "centroid_north", "extent.");
    // Zero is accepted here and for the RMS: a fit without redundancy passes exactly through its
    // points.
    const double radius = NumberField(extent, "radius_m", "extent.");
    if (radius < 0)
        throw BadField("extent.radius_m");
    const double rms = NumberField(root, "rms_m");
    if (rms < 0)
        throw BadField("rms_m");
    const json& redundancy = Field(root, "redundancy", "");
    if (!redundancy.is_number_integer())
        throw BadField("redundancy");
    file.redundancy = redundancy.get<int>();

    const json& points = Field(root, "control_points", "");
    if (!points.is_array())
        throw BadField("control_points");
    int used = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string where = "control_points[" + std::to_string(i) + "].";
        Residual residual{.id = StringField(points[i], "id", where),
                          .east = NumberField(points[i], "residual_east_m", where),
                          .north = NumberField(points[i], "residual_north_m", where)};
        // The length is not stored, so it is computed again: 0.03 and 0.04 give 0.05.
        residual.length = std::hypot(residual.east, residual.north);
        const json& used_field = Field(points[i], "used", where);
        if (!used_field.is_boolean())
            throw BadField(where + "used");
        residual.used = used_field.get<bool>();
        used += residual.used ? 1 : 0;
        file.residuals.push_back(std::move(residual));
    }
    // Ties the stored redundancy to the points. Each used point gives two equations, so with 4
    // parameters and 5 used points it must be 2 * 5 - 4 = 6. Points left out do not count.
    if (used < MinimumPoints(*model) || file.redundancy != 2 * used - ParameterCount(*model))
        throw BadField("control_points");

    const ReadableParameters parameters = ReadParameters(*model, Field(root, "parameters", ""));
    // Built last, when the fields have passed their checks. CoefficientsOf turns the readable
    // parameters and the centroid back into coefficients, the reverse of the Readable call in
    // SaveLocalFile.
    file.transformation = std::make_shared<const convert::LocalTransformation>(
        path.filename().string(), files::SystemOf(file.from), files::SystemOf(file.to), *model, frame,
        CoefficientsOf(*model, centroid_east, centroid_north, parameters), radius, rms);
    return file;
}

}  // namespace

void SaveLocalFile(const std::filesystem::path& path, const Fit& fit, const files::PanelSelection& from,
                   const files::PanelSelection& to)
{
    // The origin is written only for a tangent frame, the one case in which Read asks for it.
    json frame = {{"type", fit.frame.Tangent() ? "tangent" : "plane"}};
    if (fit.frame.Tangent()) {
        frame["origin_lon"] = fit.frame.OriginLongitude();
        frame["origin_lat"] = fit.frame.OriginLatitude();
    }
    // Explicitly an array: a default json would stay null if there were no residuals, and Read
    // refuses anything but an array.
    json points = json::array();
    for (const Residual& residual : fit.residuals)
        points.push_back({{"id", residual.id},
                          {"used", residual.used},
                          {"residual_east_m", residual.east},
                          {"residual_north_m", residual.north}});
    const json root = {
        {"format", kFormat},
        {"version", kLocalFileVersion},
        {"from", systems::SystemName(from)},
        {"to", systems::SystemName(to)},
        {"model", ModelName(fit.model)},
        {"frame", frame},
        {"parameters", ParametersOf(fit.model, Readable(fit.model, fit.coefficients))},
        {"extent",
         {{"centroid_east", fit.coefficients.centroidEast},
          {"centroid_north", fit.coefficients.centroidNorth},
          {"radius_m", fit.radius}}},
        {"rms_m", fit.rms},
        {"redundancy", fit.redundancy},
        {"control_points", points},
    };
    // The text is complete before the output is opened, so a failure in building it leaves `path`
    // untouched.
    const std::string text = root.dump(2) + "\n";
    files::ReplacingFile out(path);
    out.File().Write(text.data(), text.size());
    // Must come last: an exception from Write skips it, and the unfinished text does not replace
    // the file.
    out.Commit();
}

LocalFile OpenLocalFile(const std::filesystem::path& path)
{
    std::string content;
    if (const std::optional<int> error = ReadWholeFile(path, content))
        return Refused(path, text::kReadFailed, 0, {std::strerror(*error)});
    json root;
    try {
        // An empty file ends in the handler below as well, since empty text is not valid JSON.
        root = json::parse(content);
    } catch (const json::exception& error) {
        // The parser's own words, in English, as for the grids.
        return Refused(path, text::kLocalDamaged, 0, {error.what()});
    }
    // A BadField names the field, for instance "control_points[3].used", and adds the kLocalField
    // detail. The JSON library's exceptions are of an unrelated type and need their own handler,
    // which passes on their text.
    try {
        return Read(path, root);
    } catch (const BadField& field) {
        return Refused(path, text::kLocalDamaged, text::kLocalField, {field.what()});
    } catch (const json::exception& error) {
        return Refused(path, text::kLocalDamaged, 0, {error.what()});
    }
}

LocalFile OpenLocalFileFor(const std::filesystem::path& path, const files::PanelSelection& from,
                           const files::PanelSelection& to)
{
    LocalFile file = OpenLocalFile(path);
    // The refusal is tested first because a refused file has no transformation to ask.
    if (file.refusal || file.transformation->Serves(files::SystemOf(from), files::SystemOf(to)))
        return file;
    // Starts from a new LocalFile, so the loaded transformation is dropped. The values are the
    // file's own pair of systems, then the pair asked for.
    return Refused(path, text::kLocalOtherSystems, 0,
                   {systems::SystemName(file.from), systems::SystemName(file.to), systems::SystemName(from),
                    systems::SystemName(to)});
}

}  // namespace orvalis::fit
