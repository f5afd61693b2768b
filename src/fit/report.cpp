/*
 * Turns a fit into report text in the chosen language. Fixed wording comes from the string table
 * through Text, and measured values are formatted by Decimal. ParameterLines and ResidualRow
 * produce pieces that FitReport puts in order and joins with line ends. The residual table is
 * gathered whole before its first row is written, because the column widths depend on all its
 * rows. Nothing is kept between calls: the language is handed down as an argument.
 */
#include "fit/report.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::fit {
namespace {

// The language is an offset added to the message's ID, so the translations of a message must have
// IDs spaced in the order of the language values.
std::string Text(int id, int language, std::initializer_list<std::string> values = {})
{
    const std::vector<std::string> list(values);
    return text::Format(text::LoadString(id + language), list);
}

// The width counts bytes. A text already that long is returned whole, never cut, and testing this
// first keeps the unsigned subtraction from wrapping.
std::string PadLeft(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string PadRight(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

// NaN and infinity become "-". With 3 decimals the limit for zero is 0.0005, so -0.0004 gives
// "0.000" and -0.0006 gives "-0.001".
std::string Decimal(double value, int decimals, int language)
{
    if (!std::isfinite(value))
        return "-";
    // No "-0,000" for a value that rounds to zero.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    // The largest double has 309 digits before the point; with the sign and the point, 89 places
    // remain for decimals.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    std::string text(buffer, end);
    // to_chars ignores the locale and writes no thousands separators, so the only '.' is the
    // decimal mark.
    if (language == text::kItalian)
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// A new LocalModel value without its own case would be described as affine.
std::string ModelText(LocalModel model, int language)
{
    switch (model) {
        case LocalModel::Shift:
            return Text(text::kModelShift, language);
        case LocalModel::Helmert:
            return Text(text::kModelHelmert, language);
        case LocalModel::Affine:
            break;
    }
    return Text(text::kModelAffine, language);
}

std::vector<std::string> ParameterLines(LocalModel model, const convert::LocalCoefficients& coefficients,
                                        int language)
{
    // The coefficients are converted to metres, arc seconds and ppm here; the lines below only
    // choose decimals and wording.
    const ReadableParameters p = Readable(model, coefficients);
    std::vector<std::string> lines{
        Text(text::kReportShift, language, {Decimal(p.shift_east, 3, language), Decimal(p.shift_north, 3, language)})};
    if (model == LocalModel::Helmert) {
        lines.push_back(Text(text::kReportRotation, language, {Decimal(p.rotation, 2, language)}));
        lines.push_back(Text(text::kReportScale, language, {Decimal(p.scale, 1, language)}));
    } else if (model == LocalModel::Affine) {
        lines.push_back(Text(text::kReportAxisRotations, language,
                             {Decimal(p.rotation, 2, language), Decimal(p.rotation_north, 2, language)}));
        lines.push_back(Text(text::kReportAxisScales, language,
                             {Decimal(p.scale, 1, language), Decimal(p.scale_north, 1, language)}));
    }
    return lines;
}

// The cells must match the heading row in FitReport in number and order. The last one is empty for
// a used point, and FitReport relies on that to omit it.
std::vector<std::string> ResidualRow(const Residual& residual, int language)
{
    return {residual.id,
            Decimal(residual.east, 3, language),
            Decimal(residual.north, 3, language),
            Decimal(residual.length, 3, language),
            residual.standardised ? Decimal(*residual.standardised, 1, language) : "-",
            residual.used ? "" : Text(text::kColumnLeftOut, language)};
}

std::string FitReport(const Fit& fit, const std::string& from, const std::string& to, const std::string& source,
                      int language)
{
    std::string report;
    const auto line = [&](const std::string& text) { report += text + "\n"; };
    line(Text(text::kReportTitle, language, {from, to, std::to_string(fit.residuals.size()), source}));
    line(Text(text::kReportModel, language, {ModelText(fit.model, language)}));
    for (const std::string& parameter : ParameterLines(fit.model, fit.coefficients, language))
        line(parameter);
    double centroid_x = 0, centroid_y = 0;
    fit.frame.FromPlane(fit.coefficients.centroidEast, fit.coefficients.centroidNorth, centroid_x, centroid_y);
    // A tangent frame gives the centroid in degrees: 1e-8 degree of latitude is about 1 mm,
    // comparable to 3 decimals of a metre.
    const int decimals = fit.frame.Tangent() ? 8 : 3;
    line(Text(text::kReportExtent, language,
              {Decimal(centroid_x, decimals, language), Decimal(centroid_y, decimals, language),
               Decimal(fit.radius, 0, language)}));
    if (fit.used_points == 1)
        line(Text(text::kReportOnePlace, language));

    line(Text(text::kReportResiduals, language));
    // The headings are an ordinary first row, so they count towards the widths too.
    std::vector<std::vector<std::string>> rows{
        {"ID", "dE", "dN", Text(text::kColumnLength, language), "w", ""}};
    for (const Residual& residual : fit.residuals)
        rows.push_back(ResidualRow(residual, language));
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    // IDs are aligned left and the middle columns right, which lines up the decimal marks. The
    // last column is not padded, so rows without a mark have no trailing blanks.
    for (const auto& row : rows) {
        std::string text = "  " + PadRight(row[0], widths[0]);
        for (std::size_t i = 1; i + 1 < row.size(); ++i)
            text += "  " + PadLeft(row[i], widths[i]);
        if (!row.back().empty())
            text += "  " + row.back();
        line(text);
    }

    line(Text(text::kReportRms, language, {Decimal(fit.rms, 3, language), std::to_string(fit.used_points)}));
    line(Text(text::kReportRedundancy, language,
              {std::to_string(fit.redundancy), std::to_string(2 * fit.used_points),
               std::to_string(ParameterCount(fit.model))}));
    // `left_out` holds indices into `residuals`, so that vector must keep its order. The value
    // shown is `rejected_at`, not the standardised residual of the table.
    for (const std::size_t index : fit.left_out) {
        const Residual& residual = fit.residuals[index];
        line(Text(text::kReportLeftOut, language,
                  {residual.id, Decimal(residual.rejected_at, 1, language), Decimal(kOutlierThreshold, 0, language),
                   Decimal(residual.length, 3, language)}));
    }
    // Points left out, and points without a standardised residual, do not count against the fit.
    const bool all_within = std::all_of(fit.residuals.begin(), fit.residuals.end(), [](const Residual& residual) {
        return !residual.used || !residual.standardised || *residual.standardised <= kOutlierThreshold;
    });
    // After a search that still leaves a used point above the threshold, no closing line is
    // written. Without a search, redundancy 2 gives kReportNotSearched and redundancy 3 gives
    // kReportKeptAll.
    if (fit.searched && all_within)
        line(Text(text::kReportNoGrossError, language, {Decimal(kOutlierThreshold, 0, language)}));
    else if (!fit.searched && fit.redundancy < 3)
        line(Text(text::kReportNotSearched, language));
    else if (!fit.searched)
        line(Text(text::kReportKeptAll, language));
    return report;
}

}  // namespace orvalis::fit
