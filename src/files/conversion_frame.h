#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "convert/punto.h"
#include "files/panel.h"

namespace orvalis::files {

// The system, zone and datum that a panel selects, as one side of a conversion
// (codes -1 where nothing is selected).
convert::System SystemOf(const PanelSelection& panel);

// What became of one point, and how a converted one was converted.
struct PointResult {
    convert::PointStatus status = convert::PointStatus::Converted;
    convert::PointMethod method = {};
};

// Converts a point to the system of the output panel with its zone and datum
// (Gauss-Boaga output is always ROMA40), writing the result into x and y: the
// outside-area marker (-1, -1) for a point outside the area, NaN for one that
// is refused or cannot be converted. With no output system selected, x and y
// keep what they hold. With `h`, the point's height is converted in place
// (convert::Conversion::Convert); the caller has made sure that the heights
// can go between the two systems (HeightsNeedGeoid).
PointResult ConvertToOutputSystem(const convert::CPunto& point, const PanelSelection& output, double& x, double& y,
                                  const convert::ConversionOptions& options, double* h = nullptr);

// The values of the message kOutsideLocal: the conversion's local
// transformation's name and radius (whole metres), then `rest`.
std::vector<std::string> OutsideLocalValues(const convert::Conversion& conversion, std::vector<std::string> rest);

// The conversion from the input panel's system, zone and datum to the output
// panel's. Files are converted without rounding; the Points tab rounds as its
// fields show.
class ConversionFrame : public convert::Conversion {
public:
    ConversionFrame(const PanelSelection& input, const PanelSelection& output, bool round = false);
    // With grids, or any other option.
    ConversionFrame(const PanelSelection& input, const PanelSelection& output, const convert::ConversionOptions& options);

    // The message that refuses an input pair before conversion: a geographic
    // input out of its ranges, as the window's fields refuse it. None for
    // other systems.
    std::optional<int> RefuseInput(double x, double y) const;
    const PanelSelection& Input() const { return input_; }
    const PanelSelection& Output() const { return output_; }

private:
    PanelSelection input_;
    PanelSelection output_;
    bool geographic_;
};

}  // namespace orvalis::files
