/*
 * Opens and closes a panel, either at once or through a tween sequence. panelState names the
 * requested end, not what is on screen: it is already Open while an opening animation waits for
 * its delay, and it turns repeated requests away. The animated paths set the state, finish any
 * sequence still running and then build a new one, whose completion action releases the input
 * guard. Every kind of hide ends in FinishHide, which reports the close and may destroy the
 * object.
 */
#include "ui/Panel.h"

#include "platform/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSound.h"

namespace KelmGames::UI
{
using namespace platform;

namespace
{
Vector3 To3(Vector2 v)
{
    return {v.x, v.y, 0.0f};
}
Vector2 To2(Vector3 v)
{
    return {v.x, v.y};
}
} // namespace

platform::CanvasGroup* Panel::CanvasGroup()
{
    // The lookup is repeated while nothing is cached, so a component added later is still found.
    if (!cachedGroup)
        cachedGroup = gameObject()->GetComponent<platform::CanvasGroup>();
    return cachedGroup.get();
}

platform::LayoutElement* Panel::LayoutElement()
{
    if (!cachedLayout)
        cachedLayout = gameObject()->GetComponent<platform::LayoutElement>();
    return cachedLayout.get();
}

GameObject* Panel::Target() const
{
    // Animations move and scale this object when it is set; otherwise they act on the panel's own
    // object.
    if (GameObject* t = AnimationTargetPanel.get())
        return t;
    return gameObject();
}

Vector3 Panel::TargetScale() const
{
    auto* rt = Target()->GetComponent<RectTransform>();
    return rt ? rt->localScale : Vector3{1, 1, 1};
}

void Panel::SetTargetScale(Vector3 scale) const
{
    if (auto* rt = Target()->GetComponent<RectTransform>())
        rt->localScale = scale;
}

bool Panel::SetPanel(bool ignoreLayout, float alpha, bool blockRaycast, bool interactable)
{
    platform::LayoutElement* layout = IgnoreLayout ? nullptr : LayoutElement();
    platform::CanvasGroup* group = CanvasGroup();
    bool missing = false;
    // With IgnoreLayout set, a layout element is neither needed nor touched. Both checks run
    // before any return, so one call logs everything that is missing, and a failed call changes
    // nothing.
    if (!IgnoreLayout && !layout)
    {
        Log::Error("Panel {}: the layout element is missing", gameObject()->Path());
        missing = true;
    }
    if (!group)
    {
        Log::Error("Panel {}: the canvas group is missing", gameObject()->Path());
        missing = true;
    }
    if (missing)
        return false;
    if (layout)
        layout->ignoreLayout = ignoreLayout;
    group->alpha = alpha;
    group->blocksRaycasts = blockRaycast;
    group->interactable = interactable;
    // Lays the parent out right away, so the siblings take account of the changed ignoreLayout
    // without waiting for a later layout pass.
    if (GameObject* parent = gameObject()->parent())
        if (auto* prt = parent->GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(prt);
    return true;
}

void Panel::PlaySound(const std::shared_ptr<AudioClip>& clip, const std::string& soundName)
{
    // A custom clip takes precedence over the sound name.
    if (clip)
        UiSound::Play(clip);
    else
        UiSound::Play(soundName);
}

Vector2 Panel::GetDirection(Vector2 v)
{
    // The result lies on one axis, and x wins over y: (-300, 200) gives (-1, 0).
    if (v.x > 0)
        return {1, 0};
    if (v.x < 0)
        return {-1, 0};
    if (v.y > 0)
        return {0, 1};
    if (v.y < 0)
        return {0, -1};
    return {0, 0};
}

void Panel::DestroySelf()
{
    platform::Destroy(gameObject());
}

void Panel::OnDisable()
{
    // A panel disabled in the middle of an animation must not leave its input guard behind.
    UnguardInput();
}

void Panel::GuardInput()
{
    if (GuardWhileAnimating)
        EventSystem::Guard(gameObject());
}

void Panel::UnguardInput()
{
    // Does not look at GuardWhileAnimating, so a guard is released even if that flag was switched
    // off during the animation.
    EventSystem::Unguard(gameObject());
}

void Panel::FinishHide(bool destroy)
{
    // If the hidden state could not be applied, the panel is neither reported closed nor
    // destroyed.
    if (!ApplyHidden())
        return;
    // A hide cut short by a new show is not a close.
    if (panelState == PanelState::Close)
        OnPanelClosed.Raise();
    if (destroy)
        DestroySelf();
}

void Panel::CompleteRunning()
{
    // The old sequence's tweens jump to their ends, its pending callbacks are skipped and its
    // completion action runs now.
    Sequence old = sequence;
    if (old.IsActive() && !old.IsComplete())
        old.Complete();
}

void Panel::TooglePanel()
{
    if (panelState == PanelState::Close)
        ShowPanelAnimated();
    else
        HidePanelAnimated();
}

void Panel::ShowPanel()
{
    if (panelState == PanelState::Open)
        return;
    PlaySound(OpenCustomSound, OpenPanelSoundEffect);
    // The state changes before the event, so a listener that calls ShowPanel again returns at the
    // check above.
    panelState = PanelState::Open;
    OnPanelOpening.Raise();
    ApplyVisible();
}

void Panel::HidePanel()
{
    if (panelState == PanelState::Close)
        return;
    panelState = PanelState::Close;
    PlaySound(CloseCustomSound, ClosePanelSoundEffect);
    FinishHide(DestroyOnHide);
}

void Panel::HidePanel(bool destroyOnHide)
{
    if (panelState == PanelState::Close)
        return;
    panelState = PanelState::Close;
    // Unlike the overload without an argument, this one plays no sound, and the caller's flag
    // replaces DestroyOnHide.
    FinishHide(destroyOnHide);
}

void Panel::ShowPanelAnimated()
{
    if (panelState == PanelState::Open)
        return;
    panelState = PanelState::Open;
    // Has to come after the state change and before the new guard. A hide that is still running
    // completes here, and FinishHide must already see Open; its UnguardInput would otherwise
    // release the guard taken below.
    CompleteRunning();
    OnPanelOpening.Raise();
    sequence = Sequence::Create();
    sequence.SetLink(this);
    GameObject* target = Target();
    auto getScale = [this] { return TargetScale(); };
    auto setScale = [this](Vector3 s) { SetTargetScale(s); };
    switch (OpenAnimation)
    {
    case PanelAnimation::None:
        ApplyVisible();
        return;
    case PanelAnimation::Scale:
        GuardInput();
        SetTargetScale({1, 1, 1});
        // The target shrinks to zero before ApplyVisible, so the panel does not flash at full size
        // before it grows. Sound and visibility wait for the delay. A speed multiplier of 2 makes
        // the growth last 0.25 s; the final punch keeps its 0.2 s.
        sequence.AppendInterval(AnimationDelay)
            .Append(Tween::To(getScale, setScale, Vector3{0, 0, 0}, 0.01f))
            .AppendCallback([this] { PlaySound(OpenCustomSound, OpenPanelSoundEffect); })
            .AppendCallback([this] { ApplyVisible(); })
            .Append(Tween::To(getScale, setScale, Vector3{1, 1, 1}, 0.5f / OpenSpeedMultiplier))
            .Append(Tween::Punch(getScale, setScale, Vector3{0.1f, 0.1f, 0.1f}, 0.2f, 1, 0.0f))
            .OnComplete(
                [this]
                {
                    // Input is released first, so OnShowPanel listeners run with the panel's guard
                    // gone.
                    UnguardInput();
                    OnShowPanel.Raise();
                });
        break;
    case PanelAnimation::Slide:
    {
        GuardInput();
        SetTargetScale({1, 1, 1});
        target->localPosition = To3(OpenStartPosition);
        // A target transform, when set, overwrites the stored position on each opening, so the
        // slide follows wherever that transform is now.
        if (GameObject* t = OpenTargetTransform.get())
            OpenTargetPosition = To2(t->localPosition);
        // The sequence is linked to the panel, but the target may be a different object. The
        // reference lets the accessors do nothing once the target is gone.
        ObjectRef ref(target);
        auto getPos = [ref] { return ref ? ref->localPosition : Vector3{}; };
        auto setPos = [ref](Vector3 p)
        {
            if (ref)
                ref->localPosition = p;
        };
        // The punch runs along the axis the panel came from: a start of (-800, 0) gives the
        // direction (-1, 0) and a punch of (-10, 0).
        Vector2 dir = GetDirection(OpenStartPosition);
        sequence.AppendInterval(AnimationDelay)
            .AppendCallback([this] { PlaySound(OpenCustomSound, OpenPanelSoundEffect); })
            .AppendCallback([this] { ApplyVisible(); })
            .Append(Tween::To(getPos, setPos, To3(OpenTargetPosition), 0.5f / OpenSpeedMultiplier))
            .Append(Tween::Punch(getPos, setPos, To3(dir * 10.0f), 0.5f, 10, 1.0f))
            .OnComplete(
                [this]
                {
                    UnguardInput();
                    OnShowPanel.Raise();
                });
        break;
    }
    default:
        return;
    }
    sequence.SetRealTime(TimeScaleIndependent);
}

void Panel::HidePanelAnimated()
{
    if (panelState == PanelState::Close)
        return;
    panelState = PanelState::Close;
    // Completes a running opening first, so its OnShowPanel is raised and its guard released
    // before this hide takes its own.
    CompleteRunning();
    sequence = Sequence::Create();
    sequence.SetLink(this);
    PlaySound(CloseCustomSound, ClosePanelSoundEffect);
    GameObject* target = Target();
    auto getScale = [this] { return TargetScale(); };
    auto setScale = [this](Vector3 s) { SetTargetScale(s); };
    switch (CloseAnimation)
    {
    case PanelAnimation::None:
        UnguardInput();
        FinishHide(DestroyOnHide);
        return;
    case PanelAnimation::Scale:
        GuardInput();
        // The punch always takes 0.2 s and only the shrink follows the multiplier: at 2 the whole
        // close lasts 0.2 + 0.25 = 0.45 s.
        sequence.Append(Tween::Punch(getScale, setScale, Vector3{0.1f, 0.1f, 0.1f}, 0.2f, 1, 0.0f))
            .Append(Tween::To(getScale, setScale, Vector3{0, 0, 0}, 0.5f / CloseSpeedMultiplier))
            .AppendCallback([this] { OnHidePanel.Raise(); });
        break;
    case PanelAnimation::Slide:
    {
        GuardInput();
        SetTargetScale({1, 1, 1});
        // Starts the slide from the place where an opening slide ends, by reading the same
        // transform.
        if (GameObject* t = OpenTargetTransform.get())
            CloseStartPosition = To2(t->localPosition);
        target->localPosition = To3(CloseStartPosition);
        if (GameObject* t = CloseTargetTransfrom.get())
            CloseTargetPosition = To2(t->localPosition);
        ObjectRef ref(target);
        auto getPos = [ref] { return ref ? ref->localPosition : Vector3{}; };
        auto setPos = [ref](Vector3 p)
        {
            if (ref)
                ref->localPosition = p;
        };
        sequence.Append(Tween::To(getPos, setPos, To3(CloseTargetPosition), 0.2f / CloseSpeedMultiplier))
            .AppendCallback([this] { OnHidePanel.Raise(); });
        break;
    }
    default:
        return;
    }
    // Shared by Scale and Slide. OnHidePanel is a callback inside the sequence, so it comes before
    // OnPanelClosed; when a new show cuts the hide short, a pending OnHidePanel is skipped while
    // this action still runs.
    sequence.OnComplete(
        [this]
        {
            UnguardInput();
            FinishHide(DestroyOnHide);
        });
    sequence.SetRealTime(TimeScaleIndependent);
}

} // namespace KelmGames::UI
