#pragma once

#include "app/application.h"

namespace orvalis::app {

// The program: one modal dialog; it ends when the dialog closes.
class COrvalApp : public Application {
protected:
    void InitInstance() override;
};

extern COrvalApp theApp;

}  // namespace orvalis::app
