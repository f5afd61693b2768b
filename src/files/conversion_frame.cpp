/*
 * Joins the panels' selections to the conversion engine. SystemOf turns a panel into one side of a
 * conversion; ConvertToOutputSystem uses it to convert a single point, while ConversionFrame
 * builds one conversion from two panels, keeps it for many points and checks geographic input
 * ahead of them. OutsideLocalValues prepares message values from such a conversion.
 */
#include "files/conversion_frame.h"

#include <cmath>
#include <iterator>

#include "convert/local_transformation.h"
#include "files/file_message.h"
#include "files/geographic_range.h"

namespace orvalis::files {

convert::System SystemOf(const PanelSelection& panel)
{
    return {GetSystemCode(panel), GetZone(panel), GetDatumCode(panel)};
}

PointResult ConvertToOutputSystem(const convert::CPunto& point, const PanelSelection& output, double& x, double& y,
                                  const convert::ConversionOptions& options, double* h)
{
    PointResult result;
    // The status returned here is still Converted, its default, though no conversion ran.
    if (output.system == PanelSystem::None)
        return result;
    const convert::Conversion conversion({point.GetSystem(), point.GetZone(), point.GetDatum()}, SystemOf(output),
                                         options);
    // Copies, since Convert works in place: x and y receive their values only once it has
    // returned.
    double outX = point.m_dX, outY = point.m_dY;
    result.status = h != nullptr ? conversion.Convert(outX, outY, *h, result.method)
                                 : conversion.Convert(outX, outY, result.method);
    if (result.status == convert::PointStatus::OutsideArea)
        outX = outY = -1.0;  // the outside-area marker, as the window shows it
    x = outX;
    y = outY;
    return result;
}

std::vector<std::string> OutsideLocalValues(const convert::Conversion& conversion, std::vector<std::string> rest)
{
    const convert::LocalTransformation* local = conversion.Local();
    // Both places are filled even without a local transformation, so rest always starts at the
    // third value: {"1 2"} becomes {"", "", "1 2"}.
    std::vector<std::string> values{local ? local->Name() : "", local ? NumberText(std::round(local->Radius())) : ""};
    values.insert(values.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    return values;
}

ConversionFrame::ConversionFrame(const PanelSelection& input, const PanelSelection& output, bool round)
    : ConversionFrame(input, output, convert::ConversionOptions{.round = round})
{
}

ConversionFrame::ConversionFrame(const PanelSelection& input, const PanelSelection& output,
                                 const convert::ConversionOptions& options)
    : convert::Conversion(SystemOf(input), SystemOf(output), options),
      input_(input),
      output_(output),
      geographic_(input.system == PanelSystem::Geographic)
{
}

std::optional<int> ConversionFrame::RefuseInput(double x, double y) const
{
    return geographic_ ? CheckGeographicPoint(x, y) : std::nullopt;
}

}  // namespace orvalis::files
