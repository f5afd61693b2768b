#include "gdal/vector_copy.h"

#include "gdal/checked_output.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include <cpl_conv.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

namespace orvalis::gdal {
namespace {

void RegisterDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    for (std::string_view n : names)
        if (n == name)
            return true;
    return false;
}

CPLStringList OpenOptions(std::span<const char* const> drivers)
{
    CPLStringList options;
    // Reading a GML file without a schema would otherwise write a .gfs file beside it.
    for (const char* driver : drivers)
        if (std::string_view(driver) == "GML")
            options.SetNameValue("WRITE_GFS", "NO");
    return options;
}

// GPX keeps attributes beyond its own only in <extensions>.
CPLStringList CreationOptions(std::string_view driver)
{
    CPLStringList options;
    if (driver == "GPX")
        options.SetNameValue("GPX_USE_EXTENSIONS", "YES");
    return options;
}

// GPX's route_points and track_points are the vertices of its routes and
// tracks again, one feature each: written too, they would add every route
// and track a second time.
bool IsViewOfAnotherLayer(std::string_view driver, std::string_view layer)
{
    return driver == "GPX" && (layer == "route_points" || layer == "track_points");
}

bool HasLayerOption(GDALDriver& driver, std::string_view option)
{
    const char* list = driver.GetMetadataItem(GDAL_DS_LAYER_CREATIONOPTIONLIST);
    return list != nullptr &&
           std::string_view(list).find("name='" + std::string(option) + "'") != std::string_view::npos;
}

// Formats of one layer per file.
bool HoldsOneLayer(std::string_view writer)
{
    return IsOneOf(writer, {"ESRI Shapefile", "GeoJSON", "FlatGeobuf", "DXF"});
}

// GPX has waypoints, routes and tracks: points, lines and multilines.
bool HoldsGeometry(std::string_view writer, OGRwkbGeometryType type)
{
    if (writer != "GPX")
        return true;
    const OGRwkbGeometryType flat = wkbFlatten(type);
    return flat == wkbPoint || flat == wkbLineString || flat == wkbMultiLineString;
}

// GDAL's DXF writer overruns a buffer of its own (and ends the process) when a
// write fails, as on a full disk. It writes into a folder in memory, where
// writes do not fail, and the finished file goes to disk through checked
// writes; the folder goes with this object, whatever happens.
class MemoryFolder {
public:
    MemoryFolder() : path_("/vsimem/orvalis-" + std::to_string(next_++)) {}
    ~MemoryFolder() { VSIRmdirRecursive(path_.c_str()); }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;

    std::string FileLike(const std::filesystem::path& output) const { return path_ + "/" + output.filename().string(); }

private:
    static inline std::atomic<unsigned> next_{0};
    std::string path_;
};

void SaveToDisk(const std::string& memory_file, const std::filesystem::path& output, ErrorCapture& errors)
{
    vsi_l_offset size = 0;
    const GByte* bytes = VSIGetMemFileBuffer(memory_file.c_str(), &size, FALSE);
    if (bytes == nullptr)
        throw errors.Failure(output.string());
    VSILFILE* file = VSIFOpenL(CheckedOutputPath(output).c_str(), "wb");
    if (file == nullptr)
        throw errors.Failure(output.string());
    // In pieces: a stop asked for meanwhile fails the next one.
    constexpr vsi_l_offset kPiece = 1 << 20;
    bool written = true;
    for (vsi_l_offset at = 0; at < size && written; at += kPiece) {
        const vsi_l_offset piece = std::min(kPiece, size - at);
        written = VSIFWriteL(bytes + at, 1, piece, file) == piece;
    }
    const bool closed = VSIFCloseL(file) == 0;
    if (!written || !closed || errors.Failed())
        throw errors.Failure(output.string());
}

// Reference counted: a layer may keep a reference to it rather than a copy.
struct Release {
    void operator()(OGRSpatialReference* reference) const { reference->Release(); }
};
using SpatialReference = std::unique_ptr<OGRSpatialReference, Release>;

// None for no system (an output panel without selection).
SpatialReference MakeSpatialReference(const CoordinateSystem& system)
{
    if (system.epsg == 0)
        return nullptr;
    SpatialReference owned(new OGRSpatialReference());
    OGRSpatialReference& reference = *owned;
    // Longitude stays x and latitude y, whatever order the EPSG definition gives.
    reference.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (reference.importFromEPSG(system.epsg) != OGRERR_NONE)
        throw Error("EPSG:" + std::to_string(system.epsg), "unknown to this installation of GDAL and PROJ");
    if (system.utm_zone != 0) {
        const std::string name =
            std::string(reference.GetName()) + " / UTM zone " + std::to_string(system.utm_zone) + "N";
        reference.SetUTM(system.utm_zone, TRUE);
        reference.SetProjCS(name.c_str());
    }
    return owned;
}

// Converts every vertex of a geometry in place, to the first one the client
// does not convert.
class VertexWalker final : public OGRDefaultGeometryVisitor {
public:
    explicit VertexWalker(CopyClient& client) : client_(client) {}

    bool stopped() const { return stopped_; }

    using OGRDefaultGeometryVisitor::visit;
    void visit(OGRPoint* point) override
    {
        if (stopped_ || point->IsEmpty())
            return;
        double x = point->getX();
        double y = point->getY();
        double z = point->getZ();
        stopped_ = !client_.Convert(x, y, point->Is3D() ? &z : nullptr);
        point->setX(x);
        point->setY(y);
        if (point->Is3D())
            point->setZ(z);
    }
    void visit(OGRLineString* curve) override { Walk(*curve); }
    void visit(OGRLinearRing* curve) override { Walk(*curve); }
    void visit(OGRCircularString* curve) override { Walk(*curve); }

private:
    // setPoint leaves the vertex's M as it is, and a 2D curve's Z absent.
    void Walk(OGRSimpleCurve& curve)
    {
        const int count = curve.getNumPoints();
        const bool heights = curve.Is3D();
        for (int i = 0; i < count && !stopped_; ++i) {
            double x = curve.getX(i);
            double y = curve.getY(i);
            double z = curve.getZ(i);
            stopped_ = !client_.Convert(x, y, heights ? &z : nullptr);
            if (heights)
                curve.setPoint(i, x, y, z);
            else
                curve.setPoint(i, x, y);
        }
    }

    CopyClient& client_;
    bool stopped_ = false;
};

// Creates the output layer of an input layer; null for a layer the output
// format cannot hold, with GDAL's message kept in the capture. A writer's
// scratch files (FlatGeobuf's) go in `scratch_folder`, with the output,
// rather than in the working folder.
OGRLayer* CreateLayerLike(GDALDataset& output, GDALDriver& driver, OGRLayer& input, OGRSpatialReference* reference,
                          const std::string& scratch_folder)
{
    OGRFeatureDefn& definition = *input.GetLayerDefn();
    const int geometry_fields = definition.GetGeomFieldCount();
    CPLStringList options;
    if (HasLayerOption(driver, "TEMPORARY_DIR"))
        options.SetNameValue("TEMPORARY_DIR", scratch_folder.c_str());
    if (*input.GetFIDColumn() != '\0' && HasLayerOption(driver, "FID"))
        options.SetNameValue("FID", input.GetFIDColumn());
    if (geometry_fields == 1 && *input.GetGeometryColumn() != '\0' && HasLayerOption(driver, "GEOMETRY_NAME"))
        options.SetNameValue("GEOMETRY_NAME", input.GetGeometryColumn());
    // Attributes as they are read, in UTF-8: the shapefile writer would
    // otherwise recode them to Latin-1, losing what it cannot hold.
    if (std::string_view(driver.GetDescription()) == "ESRI Shapefile")
        options.SetNameValue("ENCODING", "UTF-8");
    OGRwkbGeometryType type = geometry_fields > 0 ? definition.GetGeomFieldDefn(0)->GetType() : wkbNone;
    if (!output.TestCapability(ODsCCurveGeometries))
        type = OGR_GT_GetLinear(type);
    OGRSpatialReference* layer_reference = geometry_fields > 0 ? reference : nullptr;
    OGRLayer* layer = output.CreateLayer(input.GetName(), layer_reference, type, options.List());
    if (layer == nullptr)
        return nullptr;
    for (int i = 1; i < geometry_fields; ++i) {
        OGRGeomFieldDefn field(definition.GetGeomFieldDefn(i));
        field.SetSpatialRef(layer_reference);
        if (!output.TestCapability(ODsCCurveGeometries))
            field.SetType(OGR_GT_GetLinear(field.GetType()));
        if (layer->CreateGeomField(&field) != OGRERR_NONE)
            return nullptr;
    }
    if (OGRStyleTable* styles = input.GetStyleTable())
        layer->SetStyleTable(styles);
    return layer;
}

// Creates the input's fields in the output layer; per input field, the index
// of its output field (formats with fields of their own, as DXF, may already
// hold it), -1 where the format keeps none of that name.
std::vector<int> CreateFields(OGRLayer& output, OGRLayer& input, ErrorCapture& errors, const std::string& path)
{
    OGRFeatureDefn& in = *input.GetLayerDefn();
    std::vector<int> map(static_cast<std::size_t>(in.GetFieldCount()), -1);
    for (int i = 0; i < in.GetFieldCount(); ++i) {
        OGRFieldDefn* field = in.GetFieldDefn(i);
        const int before = output.GetLayerDefn()->GetFieldCount();
        const int existing = output.GetLayerDefn()->GetFieldIndex(field->GetNameRef());
        if (existing >= 0) {
            map[static_cast<std::size_t>(i)] = existing;
            continue;
        }
        // A format of fixed fields (DXF) keeps none of another's.
        if (!output.TestCapability(OLCCreateField))
            continue;
        if (output.CreateField(field, TRUE) != OGRERR_NONE)
            throw errors.Failure(path);
        if (output.GetLayerDefn()->GetFieldCount() == before + 1)
            map[static_cast<std::size_t>(i)] = before;
    }
    return map;
}

// The output dataset, whose closing (on the way out of an exception too)
// keeps asking the client whether to go on: a GeoPackage builds its spatial
// index there and FlatGeobuf writes its features, which takes as long as
// writing them did. A stop interrupts SQLite's statements and fails the
// checked writes, and GDAL's closing then ends soon.
class ClosingOutput {
public:
    ClosingOutput(GDALDataset* dataset, CopyClient& client) : dataset_(dataset), client_(client) {}
    ~ClosingOutput() { Close(false); }
    ClosingOutput(const ClosingOutput&) = delete;
    ClosingOutput& operator=(const ClosingOutput&) = delete;

    explicit operator bool() const { return dataset_ != nullptr; }
    GDALDataset* operator->() const { return dataset_.get(); }
    GDALDataset& operator*() const { return *dataset_; }

    // Commits the transaction begun on the dataset when `commit`, then closes
    // it, watched: false when the commit failed. What the client threw comes
    // with RethrowStop.
    bool Close(bool commit)
    {
        if (!dataset_)
            return true;
        const StopFileAccess stop_access(StopCheck());
        // A GeoPackage's connection; formats of other kinds have none.
        if (auto* sqlite = static_cast<sqlite3*>(dataset_->GetInternalHandle("SQLITE_HANDLE")))
            sqlite3_progress_handler(sqlite, kSqliteSteps, InterruptSqlite, this);
        const bool committed = !commit || dataset_->CommitTransaction() == OGRERR_NONE;
        dataset_.reset();
        return committed;
    }
    void RethrowStop() const
    {
        if (raised_)
            std::rethrow_exception(raised_);
    }
    // Runs `step`, the rest of the closing after Close, watched alike; a stop
    // there is thrown rather than the failure it caused.
    template <typename Step>
    void Watched(Step&& step)
    {
        const StopFileAccess stop_access(StopCheck());
        try {
            step();
        } catch (...) {
            RethrowStop();
            throw;
        }
        RethrowStop();
    }

private:
    // SQLite's virtual machine steps between two questions: well under a
    // millisecond.
    static constexpr int kSqliteSteps = 1000;

    // Nothing may be thrown through SQLite or GDAL: the client's exception is
    // kept, and every question after it answered at once.
    bool StopRequested() noexcept
    {
        if (!raised_) {
            try {
                client_.Closing();
            } catch (...) {
                raised_ = std::current_exception();
            }
        }
        return raised_ != nullptr;
    }
    std::function<bool()> StopCheck()
    {
        return [this] { return StopRequested(); };
    }
    static int InterruptSqlite(void* self) { return static_cast<ClosingOutput*>(self)->StopRequested() ? 1 : 0; }

    GDALDatasetUniquePtr dataset_;
    CopyClient& client_;
    std::exception_ptr raised_;
};

}  // namespace

GdalVectorFile::GdalVectorFile(const std::filesystem::path& path, std::span<const char* const> drivers) : path_(path)
{
    RegisterDrivers();
    std::vector<const char*> allowed(drivers.begin(), drivers.end());
    allowed.push_back(nullptr);
    const CPLStringList open_options = OpenOptions(drivers);
    dataset_.reset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                     allowed.data(), open_options.List(), nullptr));
    if (!dataset_)
        throw errors_.Failure(path.string());
}

std::vector<OGRLayer*> GdalVectorFile::Layers() const
{
    std::vector<OGRLayer*> layers;
    for (OGRLayer* layer : dataset_->GetLayers())
        if (!IsViewOfAnotherLayer(dataset_->GetDriverName(), layer->GetName()))
            layers.push_back(layer);
    return layers;
}

std::vector<OGRLayer*> GdalVectorFile::LayersFor(GDALDriver& writer)
{
    std::vector<OGRLayer*> layers = Layers();
    if (!HoldsOneLayer(writer.GetDescription()) || layers.size() <= 1)
        return layers;
    std::vector<OGRLayer*> with_features;
    for (OGRLayer* layer : layers)
        if (layer->GetFeatureCount(TRUE) != 0)
            with_features.push_back(layer);
    // All empty: the first one, for an empty output.
    if (with_features.empty())
        with_features.push_back(layers.front());
    return with_features;
}

GDALDriver& GdalVectorFile::Writer(const char* name) const
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(name);
    if (driver == nullptr)
        throw Error(name, "no such GDAL driver in this installation");
    return *driver;
}

std::uint64_t GdalVectorFile::CountFeatures()
{
    std::uint64_t count = 0;
    for (OGRLayer* layer : Layers()) {
        const GIntBig features = layer->GetFeatureCount(TRUE);
        if (features > 0)
            count += static_cast<std::uint64_t>(features);
    }
    // A damaged file often shows here first (a GML or GPX cut short): reading
    // on would give fewer features, or none, without another word.
    if (errors_.Failed())
        throw errors_.Failure(path_.string());
    return count;
}

bool GdalVectorFile::HasHeights()
{
    for (OGRLayer* layer : Layers()) {
        OGRFeatureDefn& definition = *layer->GetLayerDefn();
        bool any_type = false;
        for (int i = 0; i < definition.GetGeomFieldCount(); ++i) {
            const OGRwkbGeometryType type = definition.GetGeomFieldDefn(i)->GetType();
            if (wkbHasZ(type))
                return true;
            any_type = any_type || wkbFlatten(type) == wkbUnknown || wkbFlatten(type) == wkbGeometryCollection;
        }
        if (!any_type)
            continue;
        // A layer of no single type tells only by its features.
        layer->ResetReading();
        while (const OGRFeatureUniquePtr feature{layer->GetNextFeature()}) {
            for (int i = 0; i < feature->GetGeomFieldCount(); ++i) {
                const OGRGeometry* geometry = feature->GetGeomFieldRef(i);
                if (geometry != nullptr && geometry->Is3D())
                    return true;
            }
        }
        if (errors_.Failed())
            throw errors_.Failure(path_.string());
    }
    return false;
}

Declared GdalVectorFile::DeclaredSystem()
{
    std::vector<const OGRSpatialReference*> systems;
    for (OGRLayer* layer : Layers()) {
        const OGRFeatureDefn& definition = *layer->GetLayerDefn();
        for (int i = 0; i < definition.GetGeomFieldCount(); ++i) {
            const OGRSpatialReference* system = definition.GetGeomFieldDefn(i)->GetSpatialRef();
            if (system != nullptr && std::none_of(systems.begin(), systems.end(), [&](const OGRSpatialReference* seen) {
                    return seen->IsSame(system) != 0;
                }))
                systems.push_back(system);
        }
    }
    if (errors_.Failed())
        throw errors_.Failure(path_.string());
    Declared declared{.wkt = {}, .systems = static_cast<std::uint32_t>(systems.size())};
    if (systems.empty())
        return declared;
    // A system without its code (a .prj in ESRI's words) gets it where GDAL
    // can tell; failing that, it stays as it is.
    const SpatialReference identified(systems.front()->Clone());
    if (identified->GetAuthorityCode(nullptr) == nullptr)
        identified->AutoIdentifyEPSG();
    char* text = nullptr;
    const char* const wkt1[] = {"FORMAT=WKT1", nullptr};
    const char* const wkt2[] = {"FORMAT=WKT2_2019", nullptr};
    if (identified->exportToWkt(&text, wkt1) != OGRERR_NONE) {
        CPLFree(text);
        text = nullptr;
        identified->exportToWkt(&text, wkt2);
    }
    if (text != nullptr)
        declared.wkt = text;
    CPLFree(text);
    // Exporting a system WKT 1 cannot hold is reported, and answered by WKT 2.
    if (errors_.Failed())
        errors_.TakeFailure();
    return declared;
}

std::optional<WriterRefusal> GdalVectorFile::CheckWriter(const char* writer_name)
{
    GDALDriver& writer = Writer(writer_name);
    const std::vector<OGRLayer*> layers = LayersFor(writer);
    if (errors_.Failed())
        throw errors_.Failure(path_.string());
    if (HoldsOneLayer(writer_name) && layers.size() > 1)
        return WriterRefusal{.layers = layers.size(), .layer = {}, .geometry = {}};
    for (OGRLayer* layer : layers) {
        const OGRwkbGeometryType type = layer->GetGeomType();
        if (type != wkbNone && !HoldsGeometry(writer_name, type))
            return WriterRefusal{.layer = layer->GetName(), .geometry = OGRGeometryTypeToName(type)};
    }
    return std::nullopt;
}

std::optional<StoppedAt> GdalVectorFile::CopyConverted(const std::filesystem::path& output, const char* writer,
                                                       const CoordinateSystem& system, CopyClient& client)
{
    // SQLite's default page cache (2 MB) makes a GeoPackage's writing spend
    // most of its time re-reading pages of its indexes from the file; the
    // cache only grows as far as the file needs it. A user's own setting wins.
    const CPLConfigOptionSetter sqlite_cache("OGR_SQLITE_CACHE", "256", true);
    // The output is a temporary that is synced and renamed only once complete:
    // SQLite's journal and its syncs on the way protect nothing here.
    const CPLConfigOptionSetter sqlite_journal("OGR_SQLITE_JOURNAL", "OFF", true);
    const CPLConfigOptionSetter sqlite_synchronous("OGR_SQLITE_SYNCHRONOUS", "OFF", true);
    GDALDriver& driver = Writer(writer);
    const SpatialReference reference = MakeSpatialReference(system);
    const CPLStringList creation_options = CreationOptions(driver.GetDescription());
    // SQLite checks its own writes; the DXF writer writes into memory first;
    // every other writer goes through checked writes.
    const std::string_view name = driver.GetDescription();
    const bool in_memory = name == "DXF";
    const MemoryFolder memory;
    const std::string out_path = name == "GPKG" ? output.string()
                                 : in_memory   ? memory.FileLike(output)
                                               : CheckedOutputPath(output);
    ClosingOutput out(driver.Create(out_path.c_str(), 0, 0, 0, GDT_Unknown, creation_options.List()), client);
    if (!out)
        throw errors_.Failure(output.string());
    if (OGRStyleTable* styles = dataset_->GetStyleTable())
        out->SetStyleTable(styles);
    // One transaction for the whole file where the format has them (GeoPackage):
    // row by row commits would dominate the time.
    const bool transaction = out->StartTransaction() == OGRERR_NONE;
    errors_.TakeFailure();

    const bool keep_fid = HasLayerOption(driver, "FID");
    const bool curves = out->TestCapability(ODsCCurveGeometries);
    VertexWalker walker(client);
    std::uint64_t written = 0;
    for (OGRLayer* in_layer : LayersFor(driver)) {
        OGRLayer* out_layer = CreateLayerLike(*out, driver, *in_layer, reference.get(), CPLGetPath(out_path.c_str()));
        if (out_layer == nullptr)
            throw errors_.Failure(output.string());
        const std::vector<int> field_map = CreateFields(*out_layer, *in_layer, errors_, output.string());
        const int geometry_fields = out_layer->GetLayerDefn()->GetGeomFieldCount();
        in_layer->ResetReading();
        while (OGRFeatureUniquePtr feature{in_layer->GetNextFeature()}) {
            // The geometries move over whole, not copied, and are converted in place.
            OGRFeatureUniquePtr converted(OGRFeature::CreateFeature(out_layer->GetLayerDefn()));
            for (int i = 0; i < geometry_fields; ++i) {
                std::unique_ptr<OGRGeometry> geometry(feature->StealGeometry(i));
                if (geometry && !curves && geometry->hasCurveGeometry())
                    geometry.reset(geometry->getLinearGeometry());
                converted->SetGeomFieldDirectly(i, geometry.release());
            }
            for (int i = 0; i < geometry_fields; ++i) {
                OGRGeometry* geometry = converted->GetGeomFieldRef(i);
                if (geometry == nullptr)
                    continue;
                geometry->assignSpatialReference(out_layer->GetLayerDefn()->GetGeomFieldDefn(i)->GetSpatialRef());
                geometry->accept(&walker);
                if (walker.stopped())
                    return StoppedAt{in_layer->GetName(), feature->GetFID()};
            }
            converted->SetFieldsFrom(feature.get(), field_map.data(), TRUE);
            converted->SetStyleString(feature->GetStyleString());
            if (keep_fid)
                converted->SetFID(feature->GetFID());
            // A failed write may show only in the capture.
            if (out_layer->CreateFeature(converted.get()) != OGRERR_NONE || errors_.Failed())
                throw errors_.Failure(output.string());
            client.FeatureWritten(++written);
        }
        // GetNextFeature ends alike at the end and on a read error: only the capture tells.
        if (errors_.Failed())
            throw errors_.Failure(path_.string());
    }
    // Closing writes what the format keeps to the end (indexes, headers).
    const bool committed = out.Close(transaction);
    out.RethrowStop();
    if (!committed || errors_.Failed())
        throw errors_.Failure(output.string());
    if (in_memory)
        out.Watched([&] { SaveToDisk(out_path, output, errors_); });
    return std::nullopt;
}

}  // namespace orvalis::gdal
