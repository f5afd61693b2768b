#include "files/conversion_frame.h"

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
    : convert::Conversion(SystemOf(input), SystemOf(output), {.round = round})
{
}

}  // namespace orvalis::files
