/*
 * Draws the program's SVG artwork into pixmaps: Bitmap and Icon check a resource name, throw if
 * they do not know it, and leave the drawing to Render.
 */
#include "ui/qt/artwork.h"

#include <QPainter>
#include <QSvgRenderer>
#include <stdexcept>
#include <string>

#include "app/resource.h"

// Resources compiled into a static library are registered by hand.
static void RegisterArtwork()
{
    // The macro has to be used outside any namespace, hence a function placed before orvalis::ui.
    Q_INIT_RESOURCE(artwork);
}

namespace orvalis::ui {
namespace {

struct Picture {
    std::string_view name;
    const char* file;
    QSize size;
};

constexpr Picture kBitmaps[] = {
    {app::res::kLogo, ":/orvalis/logo.svg", {154, 57}},
    {app::res::kItalianFlag, ":/orvalis/flag_it.svg", {36, 20}},
    {app::res::kBritishFlag, ":/orvalis/flag_gb.svg", {36, 20}},
};

QPixmap Render(const char* file, QSize size, qreal devicePixelRatio)
{
    // Runs once, at the first drawing, and must precede the renderer, which reads the file from
    // the registered resources.
    static const bool registered = (RegisterArtwork(), true);
    (void)registered;
    QSvgRenderer renderer{QString::fromLatin1(file)};
    // Real pixels: the 154 x 57 logo at ratio 2 takes 308 x 114, while the painting below stays in
    // 154 x 57 units.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

}  // namespace

QPixmap Bitmap(std::string_view name, qreal devicePixelRatio)
{
    for (const Picture& bitmap : kBitmaps)
        if (bitmap.name == name)
            return Render(bitmap.file, bitmap.size, devicePixelRatio);
    throw std::invalid_argument("no bitmap " + std::string(name));
}

QIcon Icon(std::string_view name)
{
    if (name != app::res::kAppIcon)
        throw std::invalid_argument("no icon " + std::string(name));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Render(":/orvalis/orvalis.svg", QSize(size, size), 1.0));
    return icon;
}

}  // namespace orvalis::ui
