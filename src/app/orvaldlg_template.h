#pragma once

#include "app/dialog_template.h"

namespace orvalis::app {

// The main dialog's window (template 102): 327 x 196 dialog units.
extern const DialogTemplate kMainDialogTemplate;

}  // namespace orvalis::app
