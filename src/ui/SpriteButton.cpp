/*
 * Plays a short tween on the button's own transform for a click and raises onClick from the
 * sequence's completion, or at once for NONE. OnPointerClick obeys enableClick, whereas a direct
 * OnClick call ignores it. Hiding uses the same scale that the SCALE animation drives, with
 * lastScale holding the size to come back to.
 */
#include "ui/SpriteButton.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game
{
using namespace platform;

void SpriteButton::Awake()
{
    if (!spriteRenderer)
        spriteRenderer = gameObject()->GetComponent<Image>();
    if (!collider2d)
        collider2d = gameObject()->GetComponent<Collider2D>();
}

Vector3 SpriteButton::Scale() const
{
    auto* rt = gameObject()->GetComponent<RectTransform>();
    return rt ? rt->localScale : Vector3{1, 1, 1};
}

void SpriteButton::SetScale(Vector3 s)
{
    if (auto* rt = gameObject()->GetComponent<RectTransform>())
        rt->localScale = s;
}

float SpriteButton::BoundsHeight() const
{
    // A set colliderHeight wins; otherwise a height of 80 at y scale 0.5 gives 40.
    if (colliderHeight > 0)
        return colliderHeight;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt)
        return 0.0f;
    return rt->size().y * rt->localScale.y;
}

void SpriteButton::OnPointerClick(PointerEventData&)
{
    if (enableClick)
        OnClick();
}

void SpriteButton::OnClick()
{
    if (clickAnimationType == SpriteButtonAnimationType::NONE)
    {
        onClick.Raise();
        return;
    }
    // Finishing a running animation first puts the button back at rest. The start values below
    // would otherwise be read midway, and quick clicks would shift its resting scale or position.
    if (seq.IsActive() && !seq.IsComplete())
        seq.Complete();
    float d = clickAnimationDuration;
    float f = clickAnimationForce;
    float h = BoundsHeight();
    auto getScale = [this] { return Scale(); };
    auto setScale = [this](Vector3 s) { SetScale(s); };
    seq = Sequence::Create();
    switch (clickAnimationType)
    {
    case SpriteButtonAnimationType::SCALE:
    {
        // With force 0.1 and duration 0.2 the button shrinks to 0.9 of its scale in 0.1 seconds
        // and returns in another 0.1.
        Vector3 now = Scale();
        seq.Append(Tween::To(getScale, setScale, now * (1.0f - f), d / 2))
            .Append(Tween::To(getScale, setScale, now, d / 2));
        break;
    }
    case SpriteButtonAnimationType::JUMP:
    {
        GameObject* o = gameObject();
        Vector3 now = o->localPosition;
        seq.Append(Tween::MoveLocal(o, now + Vector3{0, h * f, 0}, d / 2))
            .Append(Tween::MoveLocal(o, now, d / 2));
        break;
    }
    case SpriteButtonAnimationType::SHAKE:
    {
        auto* rt = gameObject()->GetComponent<RectTransform>();
        // The punch is around z: height 50 with force 0.1 gives 50 * 0.1 * 10 = 50.
        if (rt)
            seq.Append(Tween::Punch([rt] { return rt->localEulerAngles; },
                                    [rt](Vector3 v) { rt->localEulerAngles = v; },
                                    Vector3{0, 0, h * f * 10.0f}, d, 10, 1.0f));
        break;
    }
    case SpriteButtonAnimationType::NONE:
        break;
    }
    seq.SetLink(this).OnComplete([this] { onClick.Raise(); });
}

bool SpriteButton::IsHidden()
{
    // Recomputed from the exact scale, so a button still shrinking counts as shown.
    isHidden = Scale() == Vector3{0, 0, 0};
    return isHidden;
}

void SpriteButton::Hide()
{
    if (IsHidden())
        return;
    lastScale = Scale();
    SetScale({0, 0, 0});
    isHidden = true;
}

void SpriteButton::HideAnimated()
{
    if (IsHidden())
        return;
    lastScale = Scale();
    Tween::To([this] { return Scale(); }, [this](Vector3 s) { SetScale(s); }, Vector3{0, 0, 0},
              clickAnimationDuration)
        .SetLink(this);
}

void SpriteButton::Show()
{
    if (!IsHidden())
        return;
    // Scale one stands in for a zero lastScale, which would leave the button invisible.
    SetScale(lastScale == Vector3{0, 0, 0} ? Vector3{1, 1, 1} : lastScale);
    isHidden = false;
}

void SpriteButton::ShowAnimated()
{
    if (!IsHidden())
        return;
    Vector3 to = lastScale == Vector3{0, 0, 0} ? Vector3{1, 1, 1} : lastScale;
    Tween::To([this] { return Scale(); }, [this](Vector3 s) { SetScale(s); }, to, clickAnimationDuration)
        .SetLink(this);
}

} // namespace game
