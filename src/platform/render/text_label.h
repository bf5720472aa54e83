#pragma once
// 3D text: UTF-8 with line breaks, in its object's x/y plane facing -z.
// One em is `characterSize` world units at scale 1; the anchor point sits
// at the object's position.
#include <string>

#include <glm/vec4.hpp>

#include "platform/render/drawable.h"
#include "platform/render/text_layout.h"

namespace platform {

class TextLabel : public Drawable {
 public:
  std::string text;
  glm::vec4 color{1, 1, 1, 1};
  float characterSize = 1;
  float lineSpacing = 1;
  render::TextAnchor anchor = render::TextAnchor::UpperLeft;   // template: 0 … 8, upper-left first
  render::TextAlignment alignment = render::TextAlignment::Left;  // 0 left, 1 centre, 2 right
  // A dark rim keeps text readable over a busy world; alpha 0 draws none.
  // The width is a share of one em; the label's own alpha fades it too.
  glm::vec4 outlineColor{0, 0, 0, 0};
  float outlineWidth = 0.06f;

  // Laid out again only when the text or its settings change.
  const render::TextLayout& Layout() const;

 protected:
  const render::Material& FallbackMaterial() const override { return *render::DefaultTransparentMaterial(); }

 private:
  mutable render::TextLayout layout_;
  mutable std::string laidText_;
  mutable float laidSize_ = -1, laidSpacing_ = -1;
  mutable render::TextAnchor laidAnchor_{};
  mutable render::TextAlignment laidAlignment_{};
};

}  // namespace platform
