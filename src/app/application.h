#pragma once

#include "app/window.h"

namespace orvalis::app {

// The program. Everything it does happens inside its start-up, on the window
// system it is given; it ends when the start-up returns.
class Application {
public:
    virtual ~Application() = default;

    // Runs the start-up; the exit status of the process.
    int Run(WindowSystem& system);

protected:
    virtual void InitInstance() = 0;
    WindowSystem& Windows() const { return *m_pSystem; }

private:
    WindowSystem* m_pSystem = nullptr;
};

}  // namespace orvalis::app
