// A loader: shows a package item by its URL (a picture or a component) or a texture, fitted to its box.
#pragma once

#include "ui/Graphics.h"
#include "ui/Object.h"
#include "ui/TextField.h"

#include <string>

namespace Gui
{

class PackageItem;

// How a loader fits its content into its box.
enum class FillType
{
    None, // natural size
    Scale, // as large as fits, keeping the aspect ratio
    ScaleMatchHeight, // the box's height, keeping the aspect ratio
    ScaleMatchWidth, // the box's width, keeping the aspect ratio
    ScaleFree, // stretched to the box
    ScaleNoBorder, // covers the box, keeping the aspect ratio (may overflow)
};

// Shows its content aligned in its box. A URL that names no loaded item shows nothing (and is kept, so
// GetIcon gives it back). A component content is created by the toolkit and disposed with the loader.
class Loader : public Object
{
public:
    Loader();

    const std::string& URL() const { return _url; }
    // Shows the item of `url` ("ui://" + package id + item id); the empty text clears the loader.
    void SetURL(const std::string& url);
    std::string GetIcon() const override { return _url; }
    void SetIcon(const std::string& url) override { SetURL(url); }
    // Shows a texture in place of an item; null clears it.
    void SetTexture(TexturePtr texture);
    const TexturePtr& Texture() const { return _texture; }
    // The component shown, when the URL names a component; null otherwise.
    Object* ComponentContent() const { return _component; }

    FillType Fill() const { return _fill; }
    void SetFill(FillType fill) { _fill = fill; }
    void SetAlign(AlignType align) { _align = align; }
    void SetVerticalAlign(VertAlignType align) { _vAlign = align; }
    // With auto-size the box takes the content's natural size.
    void SetAutoSize(bool autoSize);
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override;

    // The content's box inside the loader (local coordinates), after fitting and alignment.
    Rect ContentRect() const;

    void Draw(DrawContext& context) override;
    void Dispose() override;

private:
    void ClearContent();
    Vec2 NaturalSize() const;

    std::string _url;
    std::shared_ptr<PackageItem> _picture;
    TexturePtr _texture;
    Object* _component = nullptr;
    FillType _fill = FillType::None;
    AlignType _align = AlignType::Left;
    VertAlignType _vAlign = VertAlignType::Top;
    bool _autoSize = false;
    Color _color;
};

} // namespace Gui
