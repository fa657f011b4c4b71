/*
 * Mirrors, layers and animates the pictures and texts that point at a tutorial target. Everything
 * directional follows from ScaleVectorOf, which gives one sign per axis for a corner: the
 * picture's scale, the text's pivot, the anchor on the target and the hand's direction all derive
 * from it. PositionType and SortingOrder store a value and pass it to virtual methods, which the
 * hand extends to restart its looped move.
 */
#include "tutorials/TutorialTools.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tutorials/TutorialManager.h"

namespace game
{
using namespace platform;

namespace
{
// Gives an element a canvas of its own drawn at `order`.
void DrawAt(GameObject* object, int32_t order)
{
    // An existing canvas is reused, so a later call only changes the order.
    auto* canvas = object->GetComponent<Canvas>();
    if (!canvas)
        canvas = object->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
}
} // namespace

// RIGHTBOTTOM is the unmirrored form, and an unknown value is treated like it.
Vector3 TutorialToolBase::ScaleVectorOf(TutorialToolPosition type)
{
    switch (type)
    {
    case TutorialToolPosition::LEFTBOTTOM:
        return {-1, 1, 1};
    case TutorialToolPosition::RIGHTTOP:
        return {1, -1, 1};
    case TutorialToolPosition::LEFTTOP:
        return {-1, -1, 1};
    case TutorialToolPosition::RIGHTBOTTOM:
    default:
        return {1, 1, 1};
    }
}

// The y sign is negated because y runs up: RIGHTBOTTOM (1, 1) gives (1, -1), right and down, and
// LEFTTOP (-1, -1) gives (-1, 1), left and up.
Vector3 TutorialToolBase::AnimationVectorOf(TutorialToolPosition type)
{
    const Vector3 s = ScaleVectorOf(type);
    return {1.0f * s.x, -1.0f * s.y, 0.0f};
}

Vector2 TutorialToolBase::TargetAnchor() const
{
    // An anchor of (0.8, 0.3) becomes (0.2, 0.7) for LEFTTOP, while the default centre is the same
    // for every corner.
    const Vector3 s = ScaleVector();
    return {s.x > 0 ? targetAnchor.x : 1.0f - targetAnchor.x,
            s.y > 0 ? targetAnchor.y : 1.0f - targetAnchor.y};
}

void TutorialToolBase::Awake()
{
    // A panel that is already set is kept.
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
}

ITutorialTracker* TutorialToolBase::Tracker() const
{
    auto* manager = TutorialManager::Instance();
    if (!manager)
        return nullptr;
    for (ITutorialTracker* t : manager->registeredTutorials)
        if (t->TutorialId() == tutorialId)
            return t;
    return nullptr;
}

void TutorialToolBase::SetText(const std::string& str)
{
    if (auto* t = ktext.get())
        t->SetTextWithKey(str);
}

void TutorialToolBase::PositionType(TutorialToolPosition type)
{
    positionType = type;
    SetPositionType(type);
}

void TutorialToolBase::SortingOrder(int32_t order)
{
    sortingOrder = order;
    SetSortingOrder(order);
}

void TutorialToolBase::UpdateTextPivot()
{
    auto* t = ktext.get();
    auto* rt = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rt)
        return;
    // Each axis with a negative sign mirrors the current pivot about the middle, so 0.2 becomes
    // 0.8.
    const Vector3 s = ScaleVector();
    if (s.x < 0)
        rt->pivot.x = 1.0f - rt->pivot.x;
    if (s.y < 0)
        rt->pivot.y = 1.0f - rt->pivot.y;
    rt->SetAnchoredPosition({0, 0});
}

void TutorialToolBase::SetPositionType(TutorialToolPosition type)
{
    // Stored first, because UpdateTextPivot and ScaleVector read the field and not the argument.
    positionType = type;
    UpdateTextPivot();
    if (auto* img = image.get())
        if (auto* rt = img->gameObject()->GetComponent<RectTransform>())
        {
            // The signs multiply the current scale, so its size is kept: (2, 2, 1) becomes (-2, 2,
            // 1) for LEFTBOTTOM.
            const Vector3 s = ScaleVector();
            rt->localScale = {rt->localScale.x * s.x, rt->localScale.y * s.y, rt->localScale.z * s.z};
        }
}

void TutorialToolBase::SetSortingOrder(int32_t order)
{
    sortingOrder = order;
    if (auto* img = image.get())
        DrawAt(img->gameObject(), order);
    if (auto* t = ktext.get())
        DrawAt(t->gameObject(), order + 1);
}

void HandTutorialTool::SetPositionType(TutorialToolPosition type)
{
    TutorialToolBase::SetPositionType(type);
    if (animation.IsActive())
        animation.Kill(true);
    auto* img = image.get();
    if (!img)
        return;
    // The tween calls these functions later, when the picture may be gone, so they hold a
    // reference that is tested on each call.
    ObjectRef picture(img->gameObject());
    auto get = [picture] { return picture ? picture->localPosition : Vector3{}; };
    auto set = [picture](Vector3 p)
    {
        if (picture)
            picture->localPosition = p;
    };
    // With the defaults, RIGHTBOTTOM moves to (24, -24, 0) in half a second and back to the local
    // origin in the next half.
    const Vector3 out = AnimationVector() * animDistance;
    const float half = animDuration * 0.5f;
    animation = Sequence::Create();
    animation.Append(Tween::To(get, set, out, half))
        .Append(Tween::To(get, set, Vector3{0, 0, 0}, half))
        .SetLoops(-1)
        .SetLink(this);
}

} // namespace game
