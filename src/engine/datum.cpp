#include "engine/datum.h"

#include <array>
#include <cmath>

namespace orvalis::engine {
namespace {

// Translations in metres, [from][to], index 0 WGS84, 1 ED50, 2 ROMA40. A zero
// component marks a pair without a direct translation.
using Table = std::array<std::array<double, 3>, 3>;
constexpr Table kShiftX{{{0.0, 87.0, 49.23}, {-87.0, 0.0, 0.0}, {-49.23, 0.0, 0.0}}};
constexpr Table kShiftY{{{0.0, 98.0, 8.33}, {-98.0, 0.0, 0.0}, {-8.33, 0.0, 0.0}}};
constexpr Table kShiftZ{{{0.0, 121.0, -62.54}, {-121.0, 0.0, 0.0}, {62.54, 0.0, 0.0}}};

constexpr std::array<double, 15> kNoParameters{};

int datum_index(int code)
{
    switch (code) {
        case kWgs84:
            return 0;
        case kEd50:
            return 1;
        case kRoma40:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

DatumShift::Stage DatumShift::stage(int from, int to, int from_datum, Parameters from_parm, int to_datum,
                                    Parameters to_parm)
{
    // Legal codes only: spheroidz reports nothing for them.
    const Report silent;
    double a1, b1, a2, b2, radius;
    spheroidz(silent, from_datum, from_parm, a1, b1, radius);
    spheroidz(silent, to_datum, to_parm, a2, b2, radius);
    const double e = std::sqrt(a1 * a1 - b1 * b1) / a1;
    const double e2 = e * e;
    const double a1_e2m = a1 * (1.0 - e2);
    return {kShiftX[from][to],
            kShiftY[from][to],
            kShiftZ[from][to],
            a1,
            b1,
            e2,
            a1_e2m,
            a2 - a1,
            (a2 - b2) / a2 - (a1 - b1) / a1,
            1.0 / a1,
            1.0 / a1_e2m,
            a1 / b1};
}

DatumShift::DatumShift(int from_datum, Parameters from_parm, int to_datum, Parameters to_parm)
    : from_index_(datum_index(from_datum)), to_index_(datum_index(to_datum))
{
    if (from_index_ < 0 || to_index_ < 0 || from_index_ == to_index_)
        return;
    int from = from_index_;
    if (kShiftX[from][to_index_] == 0.0 || kShiftY[from][to_index_] == 0.0 || kShiftZ[from][to_index_] == 0.0) {
        stage_[stages_++] = stage(from, 0, from_datum, from_parm, kWgs84, kNoParameters);
        from_datum = kWgs84;
        from_parm = kNoParameters;
        from = 0;
    }
    stage_[stages_++] = stage(from, to_index_, from_datum, from_parm, to_datum, to_parm);
}

void DatumShift::apply(const Report& report, double& lat, double& lon) const
{
    if (from_index_ < 0) {
        report.rpterr("FROMdatum illegal!", "cnvdatum - input");
        return;
    }
    if (to_index_ < 0) {
        report.rpterr("TOdatum illegal!", "cnvdatum - output");
        return;
    }
    if (stages_ == 0)
        return;
    // The second stage of a pair takes its sines and cosines from the first's,
    // moved by the few arc seconds of its shift.
    MultipleAngles lat_angle(lat), lon_angle(lon);
    for (int i = 0; i < stages_; ++i) {
        const double lat_before = lat, lon_before = lon;
        shift(stage_[i], lat, lon, lat_angle, lon_angle);
        if (i + 1 < stages_) {
            lat_angle.advance(lat - lat_before);
            lon_angle.advance(lon - lon_before);
        }
    }
}

// The standard Molodensky formulas with the height taken as zero; only the
// from-ellipsoid enters e^2, M and N. With q = 1 / sqrt(w), M = a1 (1 - e^2)
// q^3 and N = a1 q: written so, a point divides only for q and by cos(lat).
void DatumShift::shift(const Stage& s, double& lat, double& lon, const MultipleAngles& lat_angle,
                       const MultipleAngles& lon_angle)
{
    const double sin_lat = lat_angle.sin(), cos_lat = lat_angle.cos();
    const double sin_lon = lon_angle.sin(), cos_lon = lon_angle.cos();

    const double w = 1.0 - s.e2 * sin_lat * sin_lat;
    const double sqrt_w = std::sqrt(w);
    const double q = 1.0 / sqrt_w;
    const double q3 = q * q * q;
    const double sin_cos = sin_lat * cos_lat;

    // dlat = (... + da N e^2 sin cos / a1 + df (M a1 / b1 + N b1 / a1) sin cos) / M
    const double dlat = (-s.dx * sin_lat * cos_lon - s.dy * sin_lat * sin_lon + s.dz * cos_lat +
                         s.da * s.e2 * q * sin_cos + s.df * (s.a1_e2m * s.a1_over_b1 * q3 + s.b1 * q) * sin_cos) *
                        (w * sqrt_w * s.inv_a1_e2m);
    // dlon = (...) / (N cos lat)
    const double dlon = (-s.dx * sin_lon + s.dy * cos_lon) * sqrt_w * s.inv_a1 / cos_lat;

    lat = lat + dlat;
    lon = lon + dlon;
}

void cnvdatum(const Report& report, double lat, double lon, double& lat_out, double& lon_out, int from_datum,
              Parameters from_parm, int to_datum, Parameters to_parm)
{
    const DatumShift shift(from_datum, from_parm, to_datum, to_parm);
    // Illegal codes leave the outputs unwritten.
    if (datum_index(from_datum) < 0 || datum_index(to_datum) < 0) {
        shift.apply(report, lat, lon);
        return;
    }
    shift.apply(report, lat, lon);
    lat_out = lat;
    lon_out = lon;
}

}  // namespace orvalis::engine
