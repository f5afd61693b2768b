/*
 * Maps a numeric projection code to a newly allocated projection object. The object comes back
 * constructed but not set up, so the caller must run its setup successfully before calling forward
 * or inverse.
 */
#include "engine/albers.h"
#include "engine/azimuthal.h"
#include "engine/engine.h"
#include "engine/equidistant_conic.h"
#include "engine/lambert_conformal_conic.h"
#include "engine/mercator.h"
#include "engine/oblique_mercator.h"
#include "engine/polar_stereographic.h"
#include "engine/polyconic.h"
#include "engine/state_plane.h"
#include "engine/transverse_mercator.h"

namespace orvalis::engine {

// The caller owns the result and must test it for null before use: a code without a case, such as
// 0 or 16, yields an empty pointer.
std::unique_ptr<Projection> make_projection(int code)
{
    using TM = TransverseMercator;
    using Az = Azimuthal;
    // Several codes share a class: 1, 9 and 31 build a transverse Mercator and 10 to 15 an
    // azimuthal, told apart only by the variant given to the constructor.
    switch (code) {
        case 1:
            return std::make_unique<TM>(TM::Variant::Utm);
        case 2:
            return std::make_unique<StatePlane>();
        case 3:
            return std::make_unique<AlbersConicalEqualArea>();
        case 4:
            return std::make_unique<LambertConformalConic>();
        case 5:
            return std::make_unique<Mercator>();
        case 6:
            return std::make_unique<PolarStereographic>();
        case 7:
            return std::make_unique<Polyconic>();
        case 8:
            return std::make_unique<EquidistantConic>();
        case 9:
            return std::make_unique<TM>(TM::Variant::General);
        case 10:
            return std::make_unique<Az>(Az::Variant::Stereographic);
        case 11:
            return std::make_unique<Az>(Az::Variant::LambertEqualArea);
        case 12:
            return std::make_unique<Az>(Az::Variant::Equidistant);
        case 13:
            return std::make_unique<Az>(Az::Variant::Gnomonic);
        case 14:
            return std::make_unique<Az>(Az::Variant::Orthographic);
        case 15:
            return std::make_unique<Az>(Az::Variant::Perspective);
        case 20:
            return std::make_unique<ObliqueMercator>();
        case 31:
            return std::make_unique<TM>(TM::Variant::GaussBoaga);
        // Nothing is reported here, so null is the only sign of an unknown code.
        default:
            return nullptr;
    }
}

}  // namespace orvalis::engine
