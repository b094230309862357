/*
 * Lays out a string for its rect, reports its preferred size and emits tinted glyphs for drawing.
 * Layout and the two preferred sizes are cached separately, each stamped with the revision_ it was
 * made from. Setters that change the text's shape raise revision_, so stale results are rebuilt
 * when next asked for.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// An equal value returns early and keeps the caches. A new field that affects layout needs the
// same revision_ bump, or old results would stay in use.
#define KV_SETTER(Name, field, Type) \
    void Text::Name(Type v) {        \
        if (v == field) return;      \
        field = std::move(v);        \
        ++revision_;                 \
        SetLayoutDirty();                  \
    }
KV_SETTER(SetText, text_, std::string)
KV_SETTER(SetFont, font_, std::string)
KV_SETTER(SetAlignment, alignment_, TextAnchor)
KV_SETTER(SetHorizontalOverflow, horizontalOverflow_, HorizontalWrapMode)
KV_SETTER(SetVerticalOverflow, verticalOverflow_, VerticalWrapMode)
KV_SETTER(SetLineSpacing, lineSpacing_, float)
KV_SETTER(SetSupportRichText, richText_, bool)
#undef KV_SETTER

void Text::SetFontSize(int size) {
    // A rejected size leaves the previous one in force.
    if (size <= 0) {
        Log::Warning("[Text] font size must be positive: " + std::to_string(size));
        return;
    }
    if (size == fontSize_) return;
    fontSize_ = size;
    ++revision_;
    SetLayoutDirty();
}

TextSettings Text::Settings(Vector2 extents, bool wrap) const {
    TextSettings s;
    s.text = text_;
    s.family = font_;
    s.fontSize = static_cast<float>(fontSize_);
    s.alignment = alignment_;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.color = color();
    s.box = Rect(0, 0, extents.x, extents.y);
    return s;
}

// The returned reference points at the cache, so a later call that lays out again overwrites what
// it refers to.
const TextLayoutResult& Text::layout() const {
    Rect r = rectTransform()->rect();
    // The colour goes into the glyphs, so a colour change lays out again too.
    if (layoutRevision_ == revision_ && layoutBox_ == r && layoutColor_ == color()) return layout_;
    TextSettings s = Settings(r.size(), horizontalOverflow_ == HorizontalWrapMode::Wrap);
    s.box = r;
    s.truncateVertically = verticalOverflow_ == VerticalWrapMode::Truncate;
    layout_ = LayoutText(s);
    layoutRevision_ = revision_;
    layoutBox_ = r;
    layoutColor_ = color();
    return layout_;
}

float Text::preferredWidth() const {
    if (preferredWidthRevision_ == revision_) return preferredWidth_;
    // Measured unwrapped in a practically unlimited box, so the rect plays no part and the
    // revision alone is the key.
    TextSettings s = Settings({1e9f, 1e9f}, false);
    preferredWidth_ = LayoutText(s).width;
    preferredWidthRevision_ = revision_;
    return preferredWidth_;
}

float Text::preferredHeight() const {
    Rect r = rectTransform()->rect();
    // Wrapping makes the height depend on the width, so the width is part of the key; the rect's
    // height is not.
    if (preferredHeightRevision_ == revision_ && preferredHeightWidth_ == r.width) return preferredHeight_;
    TextSettings s = Settings({r.width, 1e9f}, horizontalOverflow_ == HorizontalWrapMode::Wrap);
    preferredHeight_ = LayoutText(s).height;
    preferredHeightRevision_ = revision_;
    preferredHeightWidth_ = r.width;
    return preferredHeight_;
}

std::string Text::displayedText() const { return richText_ ? StripRichText(text_) : text_; }

void Text::Populate(UiDrawBuilder& builder) const {
    const TextLayoutResult& l = layout();
    UiDrawCommand& cmd = builder.Begin(UiDrawKind::Text, gameObject(), rectTransform()->rect(), color() * tintColor());
    builder.AddGlyphs(cmd, l.glyphs, static_cast<float>(fontSize_));
    // Glyph colours carry the text colour (or a tag's); the tint and group alpha go on top.
    Color tint = tintColor();
    for (UiTextRun& run : cmd.text) {
        // Tinting happens here and not in the cached layout, so a fade needs no new layout. Alphas
        // multiply: a glyph at 1 with tint 0.5 and group 0.5 draws at 0.25.
        run.color = run.color * tint;
        run.color.a *= builder.alpha();
    }
}

}  // namespace engine
