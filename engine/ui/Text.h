#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text label. Content is UTF-8; with rich text on, <color=#RRGGBB> (or #RRGGBBAA) ... </color>
// colours spans, and the tags are not shown. Turn rich text off for text the player typed, so a
// name like "<color=red>" reads as typed. Glyphs come from the font chain (DejaVu Sans, then the
// fallbacks for scripts it lacks); sizes are in canvas units.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    // A font family name known to FontLibrary ("DejaVu Sans" by default).
    const std::string& font() const { return font_; }
    void SetFont(std::string family);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);

    // The laid-out glyphs for the current rectangle (recomputed when anything it depends on changed).
    const TextLayoutResult& layout() const;
    int lineCount() const { return static_cast<int>(layout().lines.size()); }
    // Width of the longest line unwrapped, and the height when wrapped at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float flexibleWidth() const override { return -1; }
    float flexibleHeight() const override { return -1; }

    // The text without rich-text tags.
    std::string displayedText() const;

    void Populate(UiDrawBuilder& builder) const override;

private:
    TextSettings Settings(Vector2 extents, bool wrap) const;

    std::string text_;
    int fontSize_ = 14;
    std::string font_ = "DejaVu Sans";
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;

    mutable TextLayoutResult layout_;
    mutable Rect layoutBox_{};
    mutable Color layoutColor_{};
    mutable unsigned layoutRevision_ = ~0u;
    mutable float preferredWidth_ = 0;
    mutable unsigned preferredWidthRevision_ = ~0u;
    mutable float preferredHeight_ = 0;
    mutable float preferredHeightWidth_ = -1;
    mutable unsigned preferredHeightRevision_ = ~0u;
    unsigned revision_ = 0;
};

}  // namespace engine
