// SVG rendering with librsvg onto a cairo image surface, written out as PNG.
#include "SvgBaker.h"

#include <cairo.h>
#include <cmath>
#include <librsvg/rsvg.h>

namespace Bake
{
namespace
{
// Cairo calls this once per chunk of encoded PNG, possibly many times for a picture. The closure
// is the vector that BakeSvg passes in, and appending keeps the chunks in stream order.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void SetError(std::string* error, std::string text)
{
    if (error != nullptr)
    {
        *error = std::move(text);
    }
}
} // namespace

std::optional<std::vector<std::uint8_t>> BakeSvg(std::string_view svg, int width, int height,
                                                 std::string* error)
{
    GError* parseError = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &parseError);
    if (handle == nullptr)
    {
        // SetError takes its text by value, so the message is copied before g_error_free releases
        // it.
        SetError(error, parseError != nullptr ? parseError->message : "cannot parse SVG");
        if (parseError != nullptr)
        {
            g_error_free(parseError);
        }
        return std::nullopt;
    }
    // One missing dimension discards both: a request for 200 x 0 takes the drawing's own width as
    // well as its height.
    if (width <= 0 || height <= 0)
    {
        double ownWidth = 0;
        double ownHeight = 0;
        // The call returns false when the size cannot be turned into pixels, as with percentages.
        // Refusing anything below 1 keeps the rounded size at 1 or more.
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &ownWidth, &ownHeight) || ownWidth < 1 ||
            ownHeight < 1)
        {
            g_object_unref(handle);
            SetError(error, "the SVG has no size in pixels; name one in the bundle plan");
            return std::nullopt;
        }
        width = static_cast<int>(std::lround(ownWidth));
        height = static_cast<int>(std::lround(ownHeight));
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* renderError = nullptr;
    const bool rendered = rsvg_handle_render_document(handle, context, &viewport, &renderError);
    // Destroying the context drops only its own reference. The surface stays alive for the PNG
    // step and is released at the end.
    cairo_destroy(context);
    g_object_unref(handle);
    std::optional<std::vector<std::uint8_t>> result;
    // From here both outcomes run on to the shared cleanup, so the surface and any render error
    // are freed on success and failure alike.
    if (!rendered)
    {
        SetError(error, renderError != nullptr ? renderError->message : "cannot render SVG");
    }
    else
    {
        std::vector<std::uint8_t> png;
        // Pending drawing has to reach the pixels before they are encoded.
        cairo_surface_flush(surface);
        if (cairo_surface_write_to_png_stream(surface, AppendPng, &png) == CAIRO_STATUS_SUCCESS)
        {
            result = std::move(png);
        }
        else
        {
            SetError(error, "cannot encode PNG");
        }
    }
    if (renderError != nullptr)
    {
        g_error_free(renderError);
    }
    cairo_surface_destroy(surface);
    return result;
}

} // namespace Bake
