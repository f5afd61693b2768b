#pragma once

#include <optional>

#include "convert/punto.h"
#include "files/panel.h"

namespace orvalis::files {

// Converts a point to the system of the output panel with its zone and datum
// (Gauss-Boaga output is always ROMA40), writing the result into x and y. With
// no output system selected, x and y keep what they hold.
void ConvertToOutputSystem(const convert::CPunto& point, const PanelSelection& output, double& x, double& y,
                           bool round);

// How a coordinate pair is converted: from the input panel's system, zone and
// datum to the output panel's. Files are converted without rounding; the
// Points tab rounds as its fields show.
class ConversionFrame {
public:
    ConversionFrame(const PanelSelection& input, const PanelSelection& output);

    // Converts (x, y) in place. A geographic input latitude is held within
    // +-89.999 first. False when the pair could not be converted (the engine
    // failed on it, or it held no numbers to begin with): x and y are then not
    // finite numbers.
    bool Convert(double& x, double& y, bool round = false) const;
    // True when the pair is the outside-area marker and a side is on ROMA40:
    // the point lies outside the area of validity. With neither side on ROMA40
    // the marker is not looked for.
    bool IsOutside(double x, double y) const;
    // The message that refuses an input pair before conversion: a geographic
    // input out of its ranges, as the window's fields refuse it. None for
    // other systems.
    std::optional<int> RefuseInput(double x, double y) const;
    const PanelSelection& Output() const { return output_; }

private:
    PanelSelection output_;
    int system_;
    int zone_;
    int datum_;
    bool geographic_;
    bool roma40_;
};

}  // namespace orvalis::files
