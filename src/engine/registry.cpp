#include "engine/engine.h"
#include "engine/transverse_mercator.h"

namespace orvalis::engine {

std::unique_ptr<Projection> make_projection(int code)
{
    using TM = TransverseMercator;
    switch (code) {
        case 1:
            return std::make_unique<TM>(TM::Variant::Utm);
        case 9:
            return std::make_unique<TM>(TM::Variant::General);
        case 31:
            return std::make_unique<TM>(TM::Variant::GaussBoaga);
        default:
            return nullptr;
    }
}

}  // namespace orvalis::engine
