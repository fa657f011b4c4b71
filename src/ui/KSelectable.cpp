/*
 * Provides what the toolkit's controls share: applying their fields to the graphics and the
 * platform selectable, an idle animation, and a close animation that ends in hiding the panel.
 * Enabling starts the idle animation and disabling completes it; idleSequence is the one handle
 * for whichever kind is running. A control enters UISelectableHolder in Start and ShowPanel and
 * leaves it in HidePanel, OnDestroy and the destructor.
 */
#include "ui/KSelectable.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/UISelectableHolder.h"

namespace KelmGames::UI
{
using namespace platform;

namespace
{
// Passes null through, so callers test once for both a missing object and a missing rectangle.
RectTransform* RectOf(GameObject* o)
{
    return o ? o->GetComponent<RectTransform>() : nullptr;
}

// Accepts null so that optional graphics can be handed over unchecked.
template <typename T> void Enable(T* c, bool on)
{
    if (c)
        c->SetEnabled(on);
}
} // namespace

KSelectable::~KSelectable()
{
    // Covers a control destroyed without OnDestroy, so the holder keeps no dangling pointer. It
    // often runs after an earlier removal, so removing an absent control has to be harmless.
    UISelectableHolder::RemoveFromHolder(this);
}

platform::Selectable* KSelectable::Selectable()
{
    // Children are searched too, so the platform control may sit below this element.
    if (!selectable)
        selectable = gameObject()->GetComponentInChildren<platform::Selectable>(true);
    return selectable.get();
}

// A missing icon or text gives null and not the control itself, so callers must check the result.
GameObject* KSelectable::TargetFor(AnimationTarget target) const
{
    switch (target)
    {
    case AnimationTarget::Icon:
        return IconImage ? IconImage->gameObject() : nullptr;
    case AnimationTarget::Text:
        return TextMesh ? TextMesh->gameObject() : nullptr;
    case AnimationTarget::Self:
        break;
    }
    return gameObject();
}

void KSelectable::Start()
{
    UISelectableHolder::AddToHolder(this);
    if (auto* rt = RectOf(gameObject()))
        objectStartScale = rt->localScale;
}

void KSelectable::OnEnable()
{
    SetIdleAnimation();
    OnEnableEvent.Raise();
}

void KSelectable::OnDisable()
{
    // A running idle animation ends at its rest value; the next enabling starts a new one.
    idleSequence.Kill(true);
    OnDisableEvetn.Raise();
}

void KSelectable::OnDestroy()
{
    UISelectableHolder::RemoveFromHolder(this);
}

void KSelectable::SetGraphic()
{
    if (auto* bg = BackgroundImage.get())
        bg->sprite = BackgroundSprite;
    if (auto* text = TextMesh.get())
    {
        text->SetTemplate(ComponentText);
    }
    if (auto* icon = IconImage.get())
    {
        icon->sprite = IconSprite;
        icon->color = IconNormalColor;
    }
    if (auto* text = TextMesh.get())
        text->color = TextColor;
    // An image without a sprite is switched off so that it does not show as a plain rectangle;
    // setting the sprite and calling SetGraphic again brings it back.
    Enable(IconImage.get(), IconSprite != nullptr);
    Enable(BackgroundImage.get(), BackgroundSprite != nullptr);
    if (auto* s = Selectable())
    {
        s->colors.normalColor = NormalColor;
        s->colors.highlightedColor = HighlightedColor;
        s->colors.pressedColor = PressedColor;
        s->colors.selectedColor = SelectedColor;
        s->colors.disabledColor = DisabledColor;
        s->colors.colorMultiplier = ColorMultiplier;
        s->colors.fadeDuration = FadeDuration;
        // A target graphic that is already set is kept; the background only fills the gap.
        if (!s->targetGraphic && BackgroundImage)
            s->targetGraphic = BackgroundImage.get();
    }
}

void KSelectable::PlayAudio()
{
    PlaySound(CustomSound, ClickSound);
}

void KSelectable::StartSpriteAnimation()
{
    GameObject* holder = gameObject()->Find("Sprite Animation Image");
    // The child is created once and found by name afterwards, so repeated enabling does not pile
    // up images.
    if (!holder)
    {
        holder = gameObject()->AddChild("Sprite Animation Image");
        auto* rt = holder->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 0.5f};
        // Anchors at opposite corners with zero offsets stretch the image over the whole control.
        rt->SetOffsets({0, 0}, {0, 0});
        auto* img = holder->AddComponent<Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        // Stays clear until there is a frame to show, so an empty sprite list leaves nothing
        // visible.
        img->color = Color::Clear();
    }
    auto* img = holder->GetComponent<Image>();
    if (sprites.empty() || !img)
        return;
    img->color = Color::White();
    img->sprite = sprites[0];
    // The counter is shared because it must outlive this call and stay the same one if the
    // callback is copied.
    auto frame = std::make_shared<size_t>(0);
    Ref<Image> ref(img);
    // Each loop waits 0.1 seconds and moves one frame on, so three sprites run 0, 1, 2, 0 at ten
    // frames a second. The list must not be emptied while this runs, since its size is the
    // divisor.
    idleSequence = Sequence::Create()
                       .AppendInterval(0.1f)
                       .AppendCallback(
                           [this, ref, frame]
                           {
                               *frame = (*frame + 1) % sprites.size();
                               if (auto* i = ref.get())
                                   i->sprite = sprites[*frame];
                           })
                       .SetLoops(-1)
                       .SetTarget(&idleSequence)
                       .SetLink(this);
}

void KSelectable::SetIdleAnimation()
{
    GameObject* target = TargetFor(IdleTarget);
    RectTransform* rt = RectOf(target);
    // The old animation is completed before a new one reads its starting value. Stopping it midway
    // would make a half-swung scale or angle the new rest value, and the control would drift with
    // every restart.
    idleSequence.Kill(true);
    switch (IdleAnimationType)
    {
    case ::KelmGames::UI::IdleAnimationType::SpriteAnimation:
        StartSpriteAnimation();
        // Skips the common settings after the switch: this sequence already has its target, and
        // its link is to the control, not to the animated object.
        return;
    case ::KelmGames::UI::IdleAnimationType::IdlePunchScale:
        if (!rt)
            return;
        // The pause follows the punch, so the first pulse comes at once, whereas rotate and jump
        // wait for IdleDelay first. The lambdas hold a plain pointer to the rectangle, so they
        // depend on the link to its object set after the switch.
        idleSequence =
            Sequence::Create()
                .Append(Tween::Punch([rt] { return rt->localScale; }, [rt](Vector3 v) { rt->localScale = v; },
                                     Vector3{0.1f, 0.1f, 0.1f}, IdleDuration, 0, 1.0f)
                            .SetEase(IdleEase))
                .AppendInterval(IdleDelay)
                .SetLoops(-1);
        break;
    case ::KelmGames::UI::IdleAnimationType::IdlePulseRotate:
        if (!rt)
            return;
        // The ease is set on the whole sequence, pause included; the other two tween animations
        // ease only the movement. The swing is 5 degrees about the z axis.
        idleSequence = Sequence::Create()
                           .AppendInterval(IdleDelay)
                           .Append(Tween::Punch([rt] { return rt->localEulerAngles; },
                                                [rt](Vector3 v) { rt->localEulerAngles = v; },
                                                Vector3{0, 0, 5}, IdleDuration, 10, 1.0f))
                           .SetEase(IdleEase)
                           .SetLoops(-1);
        break;
    case ::KelmGames::UI::IdleAnimationType::IdleJump:
        if (!target)
            return;
        idleSequence =
            Sequence::Create()
                .AppendInterval(IdleDelay)
                .Append(
                    Tween::Jump(target, gameObject()->position(), 75.0f, 2, IdleDuration).SetEase(IdleEase))
                .SetLoops(-1);
        break;
    case ::KelmGames::UI::IdleAnimationType::None:
        // No sequence was created, so there is nothing for the settings after the switch to apply
        // to.
        return;
    }
    // A distinct target, so that click animations completing the control's tweens leave it running.
    idleSequence.SetTarget(&idleSequence).SetLink(target);
}

void KSelectable::CloseObject()
{
    // An explicit TargetObject wins over CloseTarget. Only Shrink uses the result; Fade works on
    // the background, icon and text directly.
    GameObject* target = TargetObject ? TargetObject.get() : TargetFor(CloseTarget);
    switch (CloseAnimationType)
    {
    case ::KelmGames::UI::CloseAnimationType::Shrink:
    {
        RectTransform* rt = RectOf(target);
        if (!rt)
            return;
        // Hiding waits for the end of the tween, or the shrinking would not be seen. The tween is
        // linked to this control because its completion calls back into it.
        Tween::To([rt] { return rt->localScale; }, [rt](Vector3 v) { rt->localScale = v; }, Vector3{0, 0, 0},
                  1.0f)
            .SetEase(CloseEase)
            .SetTarget(rt)
            .SetLink(this)
            .SetRealTime(TimeScaleIndependent)
            .OnComplete([this] { HidePanel(); });
        if (auto* own = RectOf(gameObject()))
            own->localScale = objectStartScale;
        break;
    }
    case ::KelmGames::UI::CloseAnimationType::Fade:
    {
        // One recipe for all three graphics: the same half second and ease make them vanish
        // together, and each tween has its own graphic as target.
        auto fade = [this](Graphic* g)
        {
            return Tween::Fade([g] { return g->color; }, [g](Color c) { g->color = c; }, 0.0f, 0.5f)
                .SetEase(CloseEase)
                .SetTarget(g)
                .SetLink(this)
                .SetRealTime(TimeScaleIndependent);
        };
        // Icon and text take their colours back from the fields SetGraphic uses. The background
        // has no such field, so its colour is remembered before the fade starts.
        auto restoreIcon = [this]
        {
            if (auto* icon = IconImage.get())
                icon->color = IconNormalColor;
        };
        auto restoreText = [this]
        {
            if (auto* text = TextMesh.get())
                text->color = TextColor;
        };
        if (auto* bg = BackgroundImage.get())
        {
            Color shown = bg->color;
            Ref<Image> bgRef(bg);
            fade(bg).OnComplete(
                [this, bgRef, shown, restoreIcon, restoreText]
                {
                    // Only the background's fade hides the panel, so it happens once and not per
                    // graphic. The colours return after the hiding, so they do not flash up. Icon
                    // and text are also restored by their own fades, which makes the order of
                    // completion irrelevant.
                    HidePanel();
                    // The background comes back too, so that the next show is not see-through.
                    if (auto* b = bgRef.get())
                        b->color = shown;
                    restoreIcon();
                    restoreText();
                });
        }
        if (auto* icon = IconImage.get())
            fade(icon).OnComplete(restoreIcon);
        if (auto* text = TextMesh.get())
            fade(text).OnComplete(restoreText);
        break;
    }
    case ::KelmGames::UI::CloseAnimationType::None:
        break;
    }
}

void KSelectable::ShowPanel()
{
    // Start may have added the control already, so adding it twice has to be harmless.
    UISelectableHolder::AddToHolder(this);
    Panel::ShowPanel();
}

void KSelectable::HidePanel()
{
    // After this only ShowPanel puts the control back; OnEnable does not touch the holder.
    UISelectableHolder::RemoveFromHolder(this);
    Panel::HidePanel();
}

} // namespace KelmGames::UI
