#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/binary_file.h"
#include "files/companions.h"
#include "files/converters.h"
#include "files/declared_system.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "gdal/vector_file.h"
#include "systems/selection.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

// Every vertex through the frame, by the rules of the other converters, the
// Z of a 3D geometry with it by the heights' rule; the first one refused is
// kept with its message.
class FrameClient final : public gdal::CopyClient {
public:
    FrameClient(const ConversionFrame& frame, Progress& progress) : frame_(frame), progress_(progress) {}

    bool Convert(double& x, double& y, double* z) override
    {
        const double read_x = x;
        const double read_y = y;
        const auto refuse = [&](int what) {
            refusal_.what = what;
            if (what == text::kCannotConvertPair)
                refusal_.values = {NumberText(read_x), NumberText(read_y)};
            else if (what == text::kOutsideLocal)
                refusal_.values = OutsideLocalValues(frame_, {NumberText(read_x) + " " + NumberText(read_y)});
            else if (what == text::kOutsideGeoid)
                refusal_.values = {frame_.Options().geoid->name(), NumberText(read_x) + " " + NumberText(read_y)};
            else
                refusal_.values = {NumberText(read_x) + " " + NumberText(read_y)};
            return false;
        };
        if (const std::optional<int> refusal = frame_.RefuseInput(x, y))
            return refuse(*refusal);
        convert::PointMethod method;
        const convert::PointStatus status = z != nullptr ? frame_.Convert(x, y, *z, method) : frame_.Convert(x, y, method);
        if (status == convert::PointStatus::NotConvertible)
            return refuse(text::kCannotConvertPair);
        if (status != convert::PointStatus::Converted)
            return refuse(convert::RefusalMessage(status, frame_.From()));
        methods_.Add(method);
        return true;
    }
    void FeatureWritten(std::uint64_t written) override
    {
        written_ = written;
        progress_.Update(written);
    }
    void Closing() override { progress_.CheckStop(); }
    std::uint64_t written() const { return written_; }

    // Why the last vertex was refused: what, and the values.
    const FileMessage& refusal() const { return refusal_; }
    // The vertices converted, per method: counted here, handed to the frame once.
    const convert::MethodTally& methods() const { return methods_; }

private:
    const ConversionFrame& frame_;
    Progress& progress_;
    FileMessage refusal_;
    convert::MethodTally methods_;
    std::uint64_t written_ = 0;
};

// The output's coordinate system: its EPSG code, or for a UTM zone without
// one, UTM on the datum's geographic system.
gdal::CoordinateSystem CoordinateSystemOf(const PanelSelection& panel)
{
    if (const std::optional<int> code = systems::EpsgOf(panel))
        return {.epsg = *code};
    if (panel.system != PanelSystem::Utm)
        return {};
    const std::optional<int> geographic = systems::EpsgOf({.system = PanelSystem::Geographic, .datum = panel.datum});
    return geographic ? gdal::CoordinateSystem{.epsg = *geographic, .utm_zone = panel.utm_zone}
                      : gdal::CoordinateSystem{};
}

bool IsWgs84Geographic(const PanelSelection& panel)
{
    return panel.system == PanelSystem::Geographic && panel.datum == PanelDatum::Wgs84;
}

// Copies a file that GDAL wrote beside its output into the temporary of its target.
void CopyInto(const std::filesystem::path& written, ReplacingFile& target)
{
    BinaryFile in(written);
    char buffer[65536];
    while (const std::size_t size = in.Read(buffer, sizeof buffer))
        target.File().Write(buffer, size);
}

DeclaredSystem DeclaredBy(gdal::VectorFile& file, const VectorFormat& format, const std::filesystem::path& input)
{
    const gdal::Declared declared = file.DeclaredSystem();
    if (declared.systems > 1)
        return {.kind = DeclaredSystem::Kind::Several, .count = declared.systems};
    if (declared.systems == 0)
        return {};
    DeclaredSystem system = DeclaredByWkt(declared.wkt, input);
    system.by_format = format.wgs84_only && system.kind == DeclaredSystem::Kind::Recognised &&
                       IsWgs84Geographic(system.system);
    return system;
}

}  // namespace

bool VectorHasHeights(const std::filesystem::path& input, const VectorFormat& format)
{
    try {
        return gdal::VectorFile::Open(input, format.drivers)->HasHeights();
    } catch (const gdal::Error& error) {
        throw FileError(FileError::Cause::InvalidFile,
                        {.path = input, .what = text::kReadFailed, .values = {error.detail()}});
    }
}

DeclaredSystem DeclaredByGisFile(const std::filesystem::path& input)
{
    try {
        const VectorFormat& format = *VectorFormatOf(GetFileType(input.native()));
        const std::unique_ptr<gdal::VectorFile> file = gdal::VectorFile::Open(input, format.drivers);
        return DeclaredBy(*file, format, input);
    } catch (const gdal::Error& error) {
        throw FileError(FileError::Cause::InvalidFile,
                        {.path = input, .what = text::kReadFailed, .values = {error.detail()}});
    }
}

bool ConvertVector(const std::filesystem::path& input, const std::filesystem::path& output,
                   const VectorFormat& input_format, const VectorFormat& output_format, const ConversionFrame& frame,
                   ConversionFrontEnd& front_end)
{
    // Every file the writer creates or the commit removes is checked against
    // the input's files, companions included (a GML's schema is named after
    // the output's stem, whatever case its extension has).
    const std::vector<std::filesystem::path> targets = WrittenFiles(output_format.type, output);
    const std::vector<std::filesystem::path> existing = ExistingSet(output_format.type, output, targets);
    std::vector<std::filesystem::path> touched = targets;
    touched.insert(touched.end(), existing.begin(), existing.end());
    RefuseOutputInUse(output_format.type, output);
    std::optional<ReplacingFile> replacing;
    std::uint64_t counted = 0;
    std::uint64_t written = 0;
    try {
        const std::unique_ptr<gdal::VectorFile> file = gdal::VectorFile::Open(input, input_format.drivers);
        // A shapefile declares by its .prj, read as our own converter reads it.
        const DeclaredSystem declared = input_format.type == FileType::Shapefile
                                            ? DeclaredSystemOf(input)
                                            : DeclaredBy(*file, input_format, input);
        if (const std::optional<FileMessage> refusal = ContradictionOf(declared, frame.Input(), input)) {
            front_end.ShowFileMessage(*refusal);
            return false;
        }
        if (output_format.wgs84_only && !IsWgs84Geographic(frame.Output())) {
            front_end.ShowFileMessage({.path = output, .what = text::kWgs84OnlyFormat, .values = {}});
            return false;
        }
        if (const std::optional<gdal::WriterRefusal> refusal = file->CheckWriter(output_format.writer)) {
            FileMessage message{.path = output,
                                .what = text::kOutputCannotHold,
                                .values = {std::string(output_format.name), std::string(input_format.name)}};
            if (refusal->layer.empty()) {
                message.detail = text::kLayersWithFeatures;
                message.values.push_back(std::to_string(refusal->layers));
            } else {
                message.detail = text::kGeometriesNotHeld;
                message.values.push_back(refusal->layer);
                message.values.push_back(refusal->geometry);
            }
            front_end.ShowFileMessage(message);
            return false;
        }
        RefuseInputFiles(input_format.type, input, touched);
        replacing.emplace(output, ReplacingFile::ForLibrary{});
        counted = file->CountFeatures();
        Progress progress = Progress::OverFeatures(front_end, counted);
        FrameClient client(frame, progress);
        const std::optional<gdal::StoppedAt> stop =
            file->CopyConverted(replacing->TemporaryPath(), output_format.writer, CoordinateSystemOf(frame.Output()),
                                client);
        if (stop) {
            FileMessage message = client.refusal();
            message.path = input;
            message.place = FileMessage::Place::Feature;
            message.layer = stop->layer;
            message.number = static_cast<std::uint64_t>(std::max<std::int64_t>(stop->feature, 0));
            front_end.ShowFileMessage(message);
            return false;
        }
        frame.CountMethods(client.methods());
        written = client.written();
    } catch (const gdal::Error& error) {
        // GDAL names the temporary it writes: the message names the output instead.
        const bool reading = error.path() == input.string();
        throw FileError(reading ? FileError::Cause::InvalidFile : FileError::Cause::Generic,
                        {.path = reading ? input : output,
                         .what = reading ? text::kReadFailed : text::kWriteFailed,
                         .values = {error.detail()}});
    }
    // A reader that gives up on a damaged file may just stop early: the count
    // the file declares (a FlatGeobuf header) or that a full pass found tells.
    if (written != counted)
        throw FileError(FileError::Cause::InvalidFile,
                        {.path = input,
                         .what = text::kReadFailed,
                         .detail = text::kFeatureCountDiffers,
                         .values = {std::to_string(written), std::to_string(counted)}});
    // The companions GDAL wrote beside the temporary replace theirs with it,
    // as one; an old companion the writer did not write again (a .prj for an
    // output without system) goes with the rest of the old set.
    std::vector<std::unique_ptr<ReplacingFile>> companions;
    std::vector<ReplacingFile*> all = {&*replacing};
    std::vector<std::filesystem::path> stale = existing;
    for (std::size_t i = 1; i < targets.size(); ++i) {
        const std::filesystem::path written_companion =
            std::filesystem::path(replacing->TemporaryPath()).replace_extension(targets[i].extension());
        if (!std::filesystem::exists(written_companion)) {
            if (std::filesystem::exists(targets[i]))
                stale.push_back(targets[i]);
            continue;
        }
        companions.push_back(std::make_unique<ReplacingFile>(targets[i]));
        CopyInto(written_companion, *companions.back());
        all.push_back(companions.back().get());
    }
    ReplacingFile::CommitAll(all, stale);
    return true;
}

}  // namespace orvalis::files
