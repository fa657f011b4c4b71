/*
 * Forwards the platform button's click to OnClickEvent, where the sound, the animation and the
 * optional close are attached as listeners. Enabling adds these listeners and disabling removes
 * the same ones by their ids, so repeated activation does not stack them. Moving and colour
 * changes toggle between two end states, while the punches return to where they began.
 */
#include "ui/KButton.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace KelmGames::UI
{
using namespace platform;

platform::Button* KButton::Button()
{
    if (!button)
        button = gameObject()->GetComponent<platform::Button>();
    return button.get();
}

void KButton::OnEnable()
{
    KSelectable::OnEnable();
    if (auto* b = Button())
    {
        // Kept apart from the cached button so that OnDisable takes the listener off the very
        // button it was added to.
        wiredButton = b;
        platformClick = b->onClick.Add([this] { OnClickEvent.Raise(); });
    }
    ownListeners.push_back(OnClickEvent.Add([this] { PlayAudio(); }));
    ownListeners.push_back(OnClickEvent.Add([this] { PlayAnimation(); }));
    // The close type is read only here, so switching it to or from None on an enabled button takes
    // effect at the next enabling.
    if (CloseAnimationType != ::KelmGames::UI::CloseAnimationType::None)
        ownListeners.push_back(OnClickEvent.Add([this] { CloseObject(); }));
    SetGraphic();
}

void KButton::OnDisable()
{
    OnDisableEvetn.Raise();
    if (auto* b = wiredButton.get())
        b->onClick.Remove(platformClick);
    wiredButton = {};
    // Only the button's own ids are removed; listeners that screens added to OnClickEvent stay.
    for (ListenerId id : ownListeners)
        OnClickEvent.Remove(id);
    ownListeners.clear();
}

void KButton::Move(GameObject* target)
{
    if (!target)
        return;
    // A running move is finished first, so the comparison below sees an end point and not a spot
    // halfway. From TargetPos the target goes back to StartPos; from anywhere else it goes to
    // TargetPos.
    Tweens::Complete(target);
    Vector2 now{target->localPosition.x, target->localPosition.y};
    Vector2 to = now == TargetPos ? StartPos : TargetPos;
    Tween::MoveLocal(target, {to.x, to.y, 0}, 1.0f).SetRealTime(TimeScaleIndependent);
}

void KButton::ColorChange(GameObject* target)
{
    Graphic* graphic = nullptr;
    if (target)
        graphic = OnClickTarget == AnimationTarget::Icon ? static_cast<Graphic*>(IconImage.get())
                                                         : static_cast<Graphic*>(BackgroundImage.get());
    auto change = [this](Graphic* g)
    {
        if (!g)
            return;
        Tweens::Complete(g);
        // Anything not exactly TargetColor turns to TargetColor, so a graphic that began in
        // another colour returns to SourceColor, not to its first one.
        Color to = g->color == TargetColor ? SourceColor : TargetColor;
        Tween::To([g] { return g->color; }, [g](Color c) { g->color = c; }, to, 0.5f)
            .SetTarget(g)
            .SetLink(g)
            .SetRealTime(TimeScaleIndependent);
    };
    change(graphic);
    // The text changes whatever the click target is, even when there is none.
    change(TextMesh.get());
}

void KButton::PlayAnimation()
{
    // Both punches act on the button's own transform and ignore OnClickTarget.
    auto* rt = gameObject()->GetComponent<RectTransform>();
    switch (OnCLickAnimationType)
    {
    case OnClickAnimationType::Move:
        Move(TargetFor(OnClickTarget));
        break;
    case OnClickAnimationType::PunchScale:
        if (!rt)
            break;
        // Finishing the earlier punch restores the resting scale, so quick clicks do not add up.
        // With a multiplier of 1 the punch is -0.1 on each axis, a slight shrink.
        Tweens::Complete(rt);
        Tween::Punch([rt] { return rt->localScale; }, [rt](Vector3 v) { rt->localScale = v; },
                     Vector3{1, 1, 1} * (-0.1f * scaleMultiplier), 0.2f, 2, 0.0f)
            .SetEase(OnClikcEase)
            .SetTarget(rt)
            .SetLink(this)
            .SetRealTime(TimeScaleIndependent);
        break;
    case OnClickAnimationType::PunchRotate:
        if (!rt)
            break;
        Tweens::Complete(rt);
        Tween::Punch([rt] { return rt->localEulerAngles; }, [rt](Vector3 v) { rt->localEulerAngles = v; },
                     Vector3{0.3f, 0.3f, 0.3f}, 0.3f, 3, 0.0f)
            .SetEase(OnClikcEase)
            .SetTarget(rt)
            .SetLink(this)
            .SetRealTime(TimeScaleIndependent);
        break;
    case OnClickAnimationType::ColorChange:
        ColorChange(TargetFor(OnClickTarget));
        break;
    case OnClickAnimationType::ColorChangeAndMove:
        Move(TargetFor(OnClickTarget));
        ColorChange(TargetFor(OnClickTarget));
        break;
    case OnClickAnimationType::None:
        break;
    }
}

} // namespace KelmGames::UI
