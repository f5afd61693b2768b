#include <string>
#include <system_error>

#include "files/binary_file.h"
#include "files/converters.h"
#include "files/epsg.h"
#include "files/file_error.h"
#include "gdal/vector_copy.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

// Every vertex through the frame, as the other converters convert their pairs.
class FrameClient final : public gdal::CopyClient {
public:
    FrameClient(const ConversionFrame& frame, Progress& progress) : frame_(frame), progress_(progress) {}

    gdal::VertexStatus Convert(double& x, double& y) const override
    {
        if (!frame_.Convert(x, y))
            return gdal::VertexStatus::NotConvertible;
        return frame_.IsOutside(x, y) ? gdal::VertexStatus::Outside : gdal::VertexStatus::Converted;
    }
    void FeatureWritten(std::uint64_t written) override { progress_.Update(written); }

private:
    const ConversionFrame& frame_;
    Progress& progress_;
};

// The output's coordinate system: its EPSG code, or for a UTM zone without
// one, UTM on the datum's geographic system.
gdal::CoordinateSystem CoordinateSystemOf(const PanelSelection& panel)
{
    if (const std::optional<int> code = EpsgOf(panel))
        return {.epsg = *code};
    if (panel.system != PanelSystem::Utm)
        return {};
    const std::optional<int> geographic = EpsgOf({.system = PanelSystem::Geographic, .datum = panel.datum});
    return geographic ? gdal::CoordinateSystem{.epsg = *geographic, .utm_zone = panel.utm_zone}
                      : gdal::CoordinateSystem{};
}

bool IsWgs84Geographic(const PanelSelection& panel)
{
    return panel.system == PanelSystem::Geographic && panel.datum == PanelDatum::Wgs84;
}

}  // namespace

bool ConvertVector(const std::filesystem::path& input, const std::filesystem::path& output, const VectorFormat& format,
                   const ConversionFrame& frame, ConversionFrontEnd& front_end)
{
    try {
        gdal::VectorFile file(input, format.drivers);
        if (file.HoldsOnlyWgs84() && !IsWgs84Geographic(frame.Output())) {
            front_end.ShowMessage(text::kWgs84OnlyFormat);
            return false;
        }
        const std::optional<FileIdentity> identity = IdentityOf(output);
        if (identity && identity == IdentityOf(input))
            throw FileError(FileError::Cause::SharingViolation, output,
                            "is the input file; the input is never overwritten");
        // The drivers create a new file and refuse an existing one; the
        // front end has agreed to replace it. Only a file is replaced.
        if (identity) {
            if (!std::filesystem::is_regular_file(output))
                throw FileError(FileError::Cause::AccessDenied, output, "is not a file");
            std::error_code removed;
            if (!std::filesystem::remove(output, removed))
                throw FileError::FromErrno(removed.value(), output, "cannot replace it");
        }

        Progress progress = Progress::OverFeatures(front_end, file.CountFeatures());
        FrameClient client(frame, progress);
        const std::optional<gdal::StoppedAt> stop =
            file.CopyConverted(output, CoordinateSystemOf(frame.Output()), client);
        if (!stop)
            return true;
        const std::string values[] = {stop->layer, std::to_string(stop->feature)};
        front_end.ShowMessageWith(
            stop->status == gdal::VertexStatus::Outside ? text::kFeatureOutsideArea : text::kFeatureNotConvertible,
            values);
        return false;
    } catch (const gdal::Error& error) {
        throw FileError(error.path() == input ? FileError::Cause::InvalidFile : FileError::Cause::Generic, error.path(),
                        error.detail());
    }
}

}  // namespace orvalis::files
