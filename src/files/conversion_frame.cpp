#include "files/conversion_frame.h"

#include <cmath>

#include "files/geographic_range.h"

namespace orvalis::files {

void ConvertToOutputSystem(const convert::CPunto& point, const PanelSelection& output, double& x, double& y, bool round)
{
    switch (output.system) {
        case PanelSystem::GaussBoaga:
            point.ToGaussBoaga(&x, &y, GetZone(output), round);
            break;
        case PanelSystem::Geographic:
            point.ToGeographic(&x, &y, GetDatumCode(output), round);
            break;
        case PanelSystem::Utm:
            point.ToUTM(&x, &y, GetZone(output), GetDatumCode(output), round);
            break;
        case PanelSystem::None:
            break;
    }
}

ConversionFrame::ConversionFrame(const PanelSelection& input, const PanelSelection& output)
    : output_(output),
      system_(GetSystemCode(input)),
      zone_(GetZone(input)),
      datum_(GetDatumCode(input)),
      geographic_(input.system == PanelSystem::Geographic),
      roma40_(input.datum == PanelDatum::Roma40 || output.datum == PanelDatum::Roma40)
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

}  // namespace orvalis::files

namespace orvalis::files {

std::optional<int> ConversionFrame::RefuseInput(double x, double y) const
{
    return geographic_ ? CheckGeographicPoint(x, y) : std::nullopt;
}

}  // namespace orvalis::files
