#pragma once

#include <string>
#include <vector>

#include "fit/adjustment.h"

namespace orvalis::fit {

// A number with `decimals` decimals, with the decimal mark of the language
// (string_table.h: a comma in Italian), whatever the process's locale.
std::string Decimal(double value, int decimals, int language);

// The model's description in a language.
std::string ModelText(LocalModel model, int language);

// The parameters' lines: the shift at the centroid in m, rotations in arc
// seconds, scales in ppm.
std::vector<std::string> ParameterLines(LocalModel model, const convert::LocalCoefficients& coefficients,
                                        int language);

// One row of the residual table: ID, dE, dN, length, w and the left-out mark.
std::vector<std::string> ResidualRow(const Residual& residual, int language);

// The report of a fit, as `orvalis-cli fit` prints it: the systems and the
// pairs file, the model and its parameters, the extent, each point's residual
// (dE, dN, length, standardised residual), the RMS, the redundancy, and the
// points left out with why. Lines end with "\n".
std::string FitReport(const Fit& fit, const std::string& from, const std::string& to, const std::string& source,
                      int language);

}  // namespace orvalis::fit
