/*
 * Resolves a control handle to its window and throws while the handle is still unbound.
 */
#include "app/controls.h"

#include <stdexcept>

namespace orvalis::app {

Window& Control::window() const
{
    if (m_pWindow == nullptr)
        throw std::logic_error("control " + std::to_string(m_nId) + " used before its window exists");
    return *m_pWindow;
}

}  // namespace orvalis::app
