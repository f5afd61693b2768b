#pragma once

#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace orvalis::ui {

// A bitmap of the program by its resource name, at its own size in
// device-independent pixels, sharp at the given device pixel ratio. Throws
// std::invalid_argument for an unknown name.
QPixmap Bitmap(std::string_view name, qreal devicePixelRatio);

// An icon of the program by its resource name, in small and large sizes.
QIcon Icon(std::string_view name);

}  // namespace orvalis::ui
