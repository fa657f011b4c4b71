// CanvasFit: lays an element over its parent (a root canvas) at a scale of its own, so that what it holds
// keeps its size while the UI scale changes, or shrinks to fit. A screen laid out on the reference
// resolution keeps the look it has at the UI scale 1 (Reference); a popup's card grows and shrinks with
// the UI scale and is made smaller when it would not fit (Content). The element always covers its parent.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform
{

class CanvasFit : public Component
{
public:
    enum class Mode
    {
        Reference, // the layout space is the canvas at the UI scale 1
        Content,   // the layout space is the canvas, enlarged as far as `content` needs to fit
    };
    Mode mode = Mode::Content;
    // The element that must fit (Content); the child named "Card" when unset.
    ObjectRef content;
    // Room kept around the content, in canvas units.
    float margin = 16.0f;

    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

    // The scale the element is drawn at now (1: none).
    float Scale() const;
    void Apply();
};

} // namespace platform
