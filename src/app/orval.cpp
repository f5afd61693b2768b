/*
 * Runs the main dialog modally from InitInstance, after enabling three-dimensional controls.
 */
#include "app/orval.h"

#include "app/orvaldlg.h"

namespace orvalis::app {

COrvalApp theApp;

void COrvalApp::InitInstance()
{
    Windows().EnableThreeDimensionalControls();
    COrvalDlg dlg;
    dlg.DoModal(Windows());
}

}  // namespace orvalis::app
