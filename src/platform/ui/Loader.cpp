// Resolving loader URLs and fitting their content.
#include "ui/Loader.h"

#include "ui/DrawContext.h"
#include "ui/Image.h"
#include "ui/Package.h"
#include "ui/Toolkit.h"

#include <algorithm>

namespace Gui
{

// Shows one content at a time: a picture from a package, a component created by the toolkit, or a
// texture given directly. SetURL and SetTexture both drop the old content first and then, with
// auto-size, take over the new natural size. ContentRect turns natural size, fill mode and
// alignment into a box, which Draw uses for all three kinds. The component is not a child in the
// object tree, so the loader has to draw and dispose it itself.
Loader::Loader() : Object(ObjectKind::Loader) {}

// The component is owned and has to be disposed, while the picture and texture are shared and
// merely released. The URL is left to the callers.
void Loader::ClearContent()
{
    _picture.reset();
    _texture.reset();
    if (_component != nullptr)
    {
        _component->Dispose();
        _component = nullptr;
    }
}

void Loader::SetURL(const std::string& url)
{
    // Skipped only when the URL already has content. Setting the same URL again after a failed
    // lookup tries once more.
    if (url == _url && (_picture || _component != nullptr))
    {
        return;
    }
    ClearContent();
    _url = url;
    // The URL is stored and reported to the gear before the lookup, so it is kept even if no item
    // is found. In that case the box also keeps its size.
    UpdateGear(GearKind::Icon);
    Toolkit* toolkit = GetToolkit();
    if (url.empty() || toolkit == nullptr)
    {
        return;
    }
    std::shared_ptr<PackageItem> item = toolkit->GetItemByURL(url);
    if (!item)
    {
        return;
    }
    if (item->type == PackageItem::Type::Image)
    {
        _picture = item;
    }
    else
    {
        _component = toolkit->CreateObjectFromURL(url);
    }
    if (_autoSize)
    {
        const Vec2 n = NaturalSize();
        SetSize(n.x, n.y);
    }
}

void Loader::SetTexture(TexturePtr texture)
{
    ClearContent();
    // A texture has no URL, so GetIcon gives the empty text afterwards.
    _url.clear();
    _texture = std::move(texture);
    if (_autoSize)
    {
        const Vec2 n = NaturalSize();
        SetSize(n.x, n.y);
    }
}

void Loader::SetAutoSize(bool autoSize)
{
    _autoSize = autoSize;
    // An empty loader keeps its box, which would otherwise shrink to nothing.
    if (_autoSize && (_picture || _texture || _component))
    {
        const Vec2 n = NaturalSize();
        SetSize(n.x, n.y);
    }
}

void Loader::SetColor(Color color)
{
    _color = color;
    UpdateGear(GearKind::Color);
}

Vec2 Loader::NaturalSize() const
{
    if (_texture)
    {
        return {static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
    }
    if (_picture)
    {
        return _picture->size;
    }
    if (_component != nullptr)
    {
        return _component->Size();
    }
    return {};
}

// For square content of 100 in a box of 200 by 100, sx is 2 and sy is 1: Scale gives 100 by 100
// and ScaleNoBorder 200 by 200. Centred in the middle, the latter starts at y = -50. Content
// without a size gives an empty box, which also avoids dividing by zero.
Rect Loader::ContentRect() const
{
    const Vec2 natural = NaturalSize();
    if (natural.x <= 0 || natural.y <= 0)
    {
        return {};
    }
    const float sx = Width() / natural.x;
    const float sy = Height() / natural.y;
    Vec2 size = natural;
    switch (_fill)
    {
    case FillType::None:
        break;
    case FillType::Scale:
        size = natural * std::min(sx, sy);
        break;
    case FillType::ScaleMatchHeight:
        size = natural * sy;
        break;
    case FillType::ScaleMatchWidth:
        size = natural * sx;
        break;
    case FillType::ScaleFree:
        size = {Width(), Height()};
        break;
    case FillType::ScaleNoBorder:
        size = natural * std::max(sx, sy);
        break;
    }
    float x = 0.0f;
    float y = 0.0f;
    if (_align == AlignType::Center)
    {
        x = (Width() - size.x) / 2;
    }
    else if (_align == AlignType::Right)
    {
        x = Width() - size.x;
    }
    if (_vAlign == VertAlignType::Middle)
    {
        y = (Height() - size.y) / 2;
    }
    else if (_vAlign == VertAlignType::Bottom)
    {
        y = Height() - size.y;
    }
    return {x, y, size.x, size.y};
}

void Loader::Draw(DrawContext& context)
{
    const Rect box = ContentRect();
    if (box.width <= 0 || box.height <= 0)
    {
        return;
    }
    if (_texture)
    {
        DrawPicture(context, *_texture, box, std::nullopt, _color);
        return;
    }
    if (_picture)
    {
        // A picture whose texture is not available draws nothing in this pass.
        if (const TexturePtr texture = _picture->GetTexture(&context.graphics))
        {
            DrawPicture(context, *texture, box, _picture->scale9, _color);
        }
        return;
    }
    if (_component != nullptr && _component->IsShown())
    {
        // The component is drawn through a copy of the context, moved and stretched from its
        // natural size to the box. Its alpha is multiplied in here, and the loader's colour is not
        // applied to it.
        const Vec2 natural = NaturalSize();
        DrawContext inner = context;
        inner.transform = context.transform * Affine::Translate(box.x, box.y) *
                          Affine::Scale(box.width / natural.x, box.height / natural.y);
        inner.alpha = context.alpha * _component->Alpha();
        _component->Draw(inner);
    }
}

void Loader::Dispose()
{
    if (IsDisposed())
    {
        return;
    }
    Object::Dispose();
    if (_component != nullptr)
    {
        _component->Dispose();
        _component = nullptr;
    }
}

} // namespace Gui
