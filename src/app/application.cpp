/*
 * Holds the window system only while InitInstance runs; Windows() needs it.
 */
#include "app/application.h"

namespace orvalis::app {

int Application::Run(WindowSystem& system)
{
    m_pSystem = &system;
    InitInstance();
    m_pSystem = nullptr;
    return 0;
}

}  // namespace orvalis::app
