#include "files/conversion_frame.h"

#include "files/geographic_range.h"

namespace orvalis::files {

convert::System SystemOf(const PanelSelection& panel)
{
    return {GetSystemCode(panel), GetZone(panel), GetDatumCode(panel)};
}

void ConvertToOutputSystem(const convert::CPunto& point, const PanelSelection& output, double& x, double& y, bool round)
{
    convert::ConvertRecord(point, SystemOf(output), &x, &y, round);
}

ConversionFrame::ConversionFrame(const PanelSelection& input, const PanelSelection& output, bool round)
    : ConversionFrame(input, output, convert::ConversionOptions{.round = round})
{
}

ConversionFrame::ConversionFrame(const PanelSelection& input, const PanelSelection& output,
                                 const convert::ConversionOptions& options)
    : convert::Conversion(SystemOf(input), SystemOf(output), options),
      output_(output),
      geographic_(input.system == PanelSystem::Geographic)
{
}

std::optional<int> ConversionFrame::RefuseInput(double x, double y) const
{
    return geographic_ ? CheckGeographicPoint(x, y) : std::nullopt;
}

}  // namespace orvalis::files
