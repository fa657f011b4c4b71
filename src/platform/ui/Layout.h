// Automatic layout: LayoutElement (sizes and ignore-layout), horizontal and vertical layout groups,
// ContentSizeFitter, and LayoutRebuilder for the immediate rebuild of a subtree.
#pragma once

#include "platform/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <optional>

namespace platform
{

class LayoutElement : public Component
{
public:
    // The parent's layout group leaves this element where it is and reserves no room for it.
    bool ignoreLayout = false;
    // Negative: not set.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

struct Padding
{
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutGroup : public Component, public LayoutProvider
{
public:
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Whether the group sets its children's size on each axis (else it only places them).
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Whether children share the spare room on each axis.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Places the children inside this element's rectangle.
    void SetLayout();
    // The same, the group's own size known (the layout pass knows it from the parent's).
    void SetLayout(Vector2 size);
    float MinSize(int axis) override;
    float PreferredSize(int axis) override;
    float FlexibleSize(int) override { return -1.0f; }

protected:
    explicit LayoutGroup(bool vertical) : isVertical(vertical) {}

private:
    float Total(int axis, int kind);
    bool isVertical;
};

class HorizontalLayoutGroup : public LayoutGroup
{
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup
{
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

// Sizes its element to the preferred size of its content on the chosen axes.
class ContentSizeFitter : public Component
{
public:
    bool fitWidth = false;
    bool fitHeight = false;
    void Apply();
};

class LayoutUtility
{
public:
    // Sizes of an element for its parent's group (kind 0: min, 1: preferred, 2: flexible).
    static float GetSize(RectTransform* element, int axis, int kind);
    // Whether the element takes part in its parent's layout.
    static bool Participates(GameObject* child);
};

class LayoutRebuilder
{
public:
    // Lays out the element's subtree now (sizes from the content up, positions from the top down),
    // starting from the highest ancestor whose layout depends on it.
    static void ForceRebuildLayoutImmediate(RectTransform* element);
    // Lays out a subtree from the top down.
    static void Rebuild(GameObject& root);
    // The same, leaving out what canvas groups leave invisible and let hits through (closed panels): each
    // is laid out on the first frame it shows again. The layout stage does this for every canvas.
    static void RebuildShown(GameObject& root);

private:
    // A laid-out parent: its rectangle and its final size.
    struct Laid
    {
        const RectTransform* rect;
        Vector2 size;
    };
    // The groups' combined alpha and hit blocking down to the parent, when hidden subtrees are left out.
    struct Shown
    {
        float alpha = 1.0f;
        bool blocks = true;
    };
    static void Rebuild(GameObject& root, const Laid* parent, std::optional<Shown> shown);
};

} // namespace platform
