#include "files/conversion_frame.h"

#include <cmath>

#include <fcntl.h>
#include <unistd.h>

#include "files/converters.h"
#include "files/file_error.h"

namespace orvalis::files {
namespace {

constexpr int kRoma40 = 20;
// Progress counts the input in units of 65,535 bytes (not 65,536).
constexpr std::uint64_t kProgressUnit = 65535;

int EntryOf(const std::array<int, 3>& table, int index)
{
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : -1;
}

bool CanOpenForReading(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool ConvertErv(ConversionFrontEnd& front_end)
{
    front_end.ShowMessage(404);
    return false;
}

bool ConvertDxf(ConversionFrontEnd& front_end)
{
    front_end.ShowMessage(404);
    return false;
}

}  // namespace

int GetZone(const PanelSelection& panel)
{
    if (panel.system == 0)
        return panel.gb_zone + 32;
    if (panel.system == 2)
        return panel.utm_zone + 1;
    return 0;
}

int GetSystemCode(const PanelSelection& panel)
{
    return EntryOf(kSystemCode, panel.system);
}

int GetDatumCode(const PanelSelection& panel)
{
    return EntryOf(kDatumCode, panel.datum);
}

void ConvertToOutputSystem(const convert::CPunto& point, const PanelSelection& output, double& x, double& y, bool round)
{
    switch (output.system) {
        case 0:
            point.ToGaussBoaga(&x, &y, GetZone(output), round);
            break;
        case 1:
            point.ToGeographic(&x, &y, GetDatumCode(output), round);
            break;
        case 2:
            point.ToUTM(&x, &y, GetZone(output), GetDatumCode(output), round);
            break;
        default:
            break;
    }
}

ConversionFrame::ConversionFrame(const PanelSelection& input, const PanelSelection& output)
    : output_(output),
      system_(GetSystemCode(input)),
      zone_(GetZone(input)),
      datum_(GetDatumCode(input)),
      roma40_(datum_ == kRoma40 || GetDatumCode(output) == kRoma40)
{
}

bool ConversionFrame::Convert(double& x, double& y, bool round) const
{
    const convert::CPunto point(x, y, system_, zone_, datum_);
    ConvertToOutputSystem(point, output_, x, y, round);
    return std::isfinite(x) && std::isfinite(y);
}

bool ConversionFrame::IsOutside(double x, double y) const
{
    return roma40_ && x == -1.0 && y == -1.0;
}

Progress::Progress(ConversionFrontEnd& front_end, std::uint64_t input_length) : front_end_(front_end)
{
    front_end_.SetProgressRange(static_cast<int>(input_length / kProgressUnit));
    front_end_.SetProgressPosition(0);
}

void Progress::Update(std::uint64_t read_position)
{
    front_end_.SetProgressPosition(static_cast<int>(read_position / kProgressUnit));
}

std::int8_t GetFileType(std::string_view path)
{
    constexpr std::array<std::string_view, 4> kExtensions = {".shp", ".erv", ".dxf", ".csv"};
    const std::string_view tail = path.substr(path.size() - std::min<std::size_t>(path.size(), 4));
    for (std::size_t type = 0; type < kExtensions.size(); ++type) {
        const std::string_view extension = kExtensions[type];
        if (tail.size() == extension.size() &&
            std::equal(tail.begin(), tail.end(), extension.begin(),
                       [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; }))
            return static_cast<std::int8_t>(type);
    }
    return -1;
}

ConversionResult ConvertFile(const std::filesystem::path& input, const std::filesystem::path& output,
                             const ConversionFrame& frame, ConversionFrontEnd& front_end)
{
    if (input.empty()) {
        front_end.ShowMessage(203);
        return ConversionResult::Refused;
    }
    if (output.empty()) {
        front_end.ShowMessage(204);
        return ConversionResult::Refused;
    }
    if (CanOpenForReading(output) && !front_end.AskOverwrite(output))
        return ConversionResult::Declined;
    const std::int8_t type = GetFileType(input.native());
    if (type < 0) {
        front_end.ShowMessage(205);
        return ConversionResult::Refused;
    }
    bool completed = false;
    try {
        switch (type) {
            case 0:
                completed = ConvertShapefile(input, output, frame, front_end);
                break;
            case 1:
                completed = ConvertErv(front_end);
                break;
            case 2:
                completed = ConvertDxf(front_end);
                break;
            default:
                completed = ConvertCsv(input, output, frame, front_end);
                break;
        }
    } catch (const FileError& error) {
        front_end.ShowFileError(error.what());
        return ConversionResult::FileError;
    }
    front_end.ShowMessage(completed ? 402 : 403);
    front_end.SetProgressPosition(0);
    return completed ? ConversionResult::Completed : ConversionResult::Stopped;
}

}  // namespace orvalis::files
