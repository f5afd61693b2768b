#include "engine/alaska_conformal.h"
#include "engine/cylindrical.h"
#include "engine/engine.h"
#include "engine/hammer.h"
#include "engine/interrupted.h"
#include "engine/oblated_equal_area.h"
#include "engine/pseudocylindrical.h"
#include "engine/space_oblique_mercator.h"
#include "engine/transverse_mercator.h"
#include "engine/van_der_grinten.h"

namespace orvalis::engine {

std::unique_ptr<Projection> make_projection(int code)
{
    using TM = TransverseMercator;
    switch (code) {
        case 1:
            return std::make_unique<TM>(TM::Variant::Utm);
        case 9:
            return std::make_unique<TM>(TM::Variant::General);
        case 16:
            return std::make_unique<Sinusoidal>();
        case 17:
            return std::make_unique<Equirectangular>();
        case 18:
            return std::make_unique<Miller>();
        case 19:
            return std::make_unique<VanDerGrinten>();
        case 21:
            return std::make_unique<Robinson>();
        case 22:
            return std::make_unique<SpaceObliqueMercator>();
        case 23:
            return std::make_unique<AlaskaConformal>();
        case 24:
            return std::make_unique<GoodeHomolosine>();
        case 25:
            return std::make_unique<Mollweide>();
        case 26:
            return std::make_unique<InterruptedMollweide>();
        case 27:
            return std::make_unique<Hammer>();
        case 28:
            return std::make_unique<WagnerIV>();
        case 29:
            return std::make_unique<WagnerVII>();
        case 30:
            return std::make_unique<OblatedEqualArea>();
        case 31:
            return std::make_unique<TM>(TM::Variant::GaussBoaga);
        default:
            return nullptr;
    }
}

}  // namespace orvalis::engine
