/*
 * Binds the label's template fields and keeps its text layout between calls, redoing it when an
 * input of the layout differs from the copy stored with it.
 */
#include "platform/render/text_label.h"

#include "platform/render/drawable_fields.h"

namespace platform {

PLATFORM_COMPONENT(TextLabel) {
  BindDrawableFields(b);
  b.Field("text", &TextLabel::text);
  b.Field("color", &TextLabel::color);
  b.Field("characterSize", &TextLabel::characterSize);
  b.Field("lineSpacing", &TextLabel::lineSpacing);
  b.Field("anchor", &TextLabel::anchor);
  b.Field("alignment", &TextLabel::alignment);
  b.Field("outlineColor", &TextLabel::outlineColor);
  b.Field("outlineWidth", &TextLabel::outlineWidth);
}

const render::TextLayout& TextLabel::Layout() const {
  // Colour and outline are left out because LayoutText does not take them. The stored sizes begin
  // at -1, so a label with the default size 1 is laid out on its first call even if its text is
  // empty.
  if (text != laidText_ || characterSize != laidSize_ || lineSpacing != laidSpacing_ || anchor != laidAnchor_ ||
      alignment != laidAlignment_) {
    render::TextOptions o;
    o.size = characterSize;
    o.lineSpacing = lineSpacing;
    o.anchor = anchor;
    o.alignment = alignment;
    layout_ = render::LayoutText(*render::Font::Default(), text, o);
    laidText_ = text;
    laidSize_ = characterSize;
    laidSpacing_ = lineSpacing;
    laidAnchor_ = anchor;
    laidAlignment_ = alignment;
  }
  return layout_;
}

}  // namespace platform
