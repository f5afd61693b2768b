#pragma once

#include <array>

namespace orvalis::engine {

// Transverse Mercator by Krüger's series in the third flattening n, taken to
// n^6 (Krüger 1912, in the form of Karney, "Transverse Mercator with an
// accuracy of a few nanometers", J. Geodesy 85 (2011), eqs. 10, 11, 18, 35,
// 36; the conformal latitude by the series of Engsager and Poder 2007):
// within a few nanometres of the exact projection up to 4,000 km from the
// central meridian, where the Snyder series that the family keeps near its
// meridian drifts: 0.1 mm at 2.4° on the way back, metres at 10°.
//
// Works relative to the central meridian and without the false origin: the
// caller adds lambda0, FE and FN, and reduces longitudes into -pi..pi.
class ExactTransverseMercator {
public:
    ExactTransverseMercator() = default;
    // Axes in metres, scale at the central meridian, latitude of origin in
    // radians (its meridian arc is taken off the northing).
    ExactTransverseMercator(double a, double b, double k0, double lat0);

    // Longitude from the central meridian and latitude (radians) to x, y.
    void forward(double dlon, double lat, double& x, double& y) const;
    // x, y to longitude from the central meridian and latitude (radians).
    void inverse(double x, double y, double& dlon, double& lat) const;
    // The same from x and the sine and cosine of xi = rectifying(y), for a
    // caller that has them at hand.
    void inverse(double x, double sin_xi, double cos_xi, double& dlon, double& lat) const;
    // The rectifying latitude xi of northing y (radians).
    double rectifying(double y) const { return (y + y0_) * inv_scale_; }

private:
    static constexpr int kOrder = 6;

    double scale_ = 0;  // k0 times the rectifying radius A
    double inv_scale_ = 0;
    double y0_ = 0;     // k0 times the meridian arc of the latitude of origin
    std::array<double, kOrder> alpha_{};         // Krüger's alpha_1..6 (forward)
    std::array<double, kOrder> beta_{};          // Krüger's beta_1..6 (inverse)
    std::array<double, kOrder> to_conformal_{};  // geodetic to conformal latitude
    std::array<double, kOrder> to_geodetic_{};   // conformal to geodetic latitude
};

}  // namespace orvalis::engine
