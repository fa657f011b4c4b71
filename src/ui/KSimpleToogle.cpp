/*
 * Steps a switch through its phases: a click on the button reaches Toogle, which selects the next
 * phase, raises the event, plays a sound and may block the button for a while. SetCurretIndex
 * stores the index at once but starts the visible change in a delayed call, so code reading the
 * index is ahead of the picture. Awake has to record the authored colours and scale before it
 * selects phase 0, because phases without overrides fall back to them.
 */
#include "ui/KSimpleToogle.h"

#include "platform/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSound.h"

namespace KelmGames::UI
{
using namespace platform;

void KSimpleToogle::Awake()
{
    if (auto* bg = background.get())
        defaultBackgroundColor = bg->color;
    if (auto* h = handle.get())
    {
        defaultHandleColor = h->color;
        if (auto* rt = h->gameObject()->GetComponent<RectTransform>())
            defaultHandleScale = rt->localScale;
    }
    if (auto* b = button.get())
    {
        // Remembers the button that got the listener, so OnDestroy unhooks that same one even if
        // the button field has been reassigned since.
        wired = b;
        clickListener = b->onClick.AddBound([this] { Toogle(); });
    }
    SetCurretIndex(0);
}

void KSimpleToogle::OnDestroy()
{
    if (auto* b = wired.get())
        b->onClick.Remove(clickListener);
}

void KSimpleToogle::SetCurretIndex(int v)
{
    int count = static_cast<int>(phases.size());
    if (count == 0)
        return;
    // Wraps in both directions: with 3 phases, 3 becomes 0 and -1 becomes (-1 + 3) % 3 = 2.
    curretIndex = ((v % count) + count) % count;
    KSimpleTooglePhase* p = phases[static_cast<size_t>(curretIndex)].get();
    if (!p)
        return;
    // The callback runs 0.04 s later and looks the phase up again through this reference, so a
    // phase destroyed in between ends it early.
    Ref<KSimpleTooglePhase> phaseRef(p);
    Tween::DelayedCall(
        0.04f,
        [this, phaseRef]
        {
            KSimpleTooglePhase* phase = phaseRef.get();
            if (!phase)
                return;
            if (auto* bg = background.get())
            {
                Color to = phase->overrideBackgroundColor ? phase->backgroundColor : defaultBackgroundColor;
                Tween::To([bg] { return bg->color; }, [bg](Color c) { bg->color = c; }, to, animDuration)
                    .SetLink(bg);
            }
            if (auto* h = handle.get())
            {
                Color to = phase->overrideHandleColor ? phase->handleColor : defaultHandleColor;
                Tween::To([h] { return h->color; }, [h](Color c) { h->color = c; }, to, animDuration)
                    .SetLink(h);
                GameObject* knob = h->gameObject();
                // Local zero is measured from the parent, so the knob must change parent before
                // the move to zero can bring it to the new phase.
                knob->SetParent(phase->gameObject());
                Tween::MoveLocal(knob, {0, 0, 0}, animDuration);
                if (auto* rt = knob->GetComponent<RectTransform>())
                {
                    Vector3 scale = phase->overrideHandleScale ? phase->handleScale : defaultHandleScale;
                    Tween::To([rt] { return rt->localScale; }, [rt](Vector3 s) { rt->localScale = s; }, scale,
                              animDuration)
                        .SetLink(rt);
                }
            }
        })
        .SetLink(this);
    if (p->ktext && handleText)
        handleText->SetTemplate(p->ktext->Template());
}

void KSimpleToogle::SetInteractable(bool v)
{
    interactable = v;
    ApplyInteractable();
}

void KSimpleToogle::ApplyInteractable()
{
    // Two independent conditions meet here. A block never overwrites the caller's flag, so
    // BlockOff restores whatever SetInteractable last asked for, even if that was during the
    // block.
    if (auto* b = button.get())
        b->interactable = interactable && !isBlocking;
}

void KSimpleToogle::BlockOn()
{
    isBlocking = true;
    ApplyInteractable();
}

void KSimpleToogle::BlockOff()
{
    isBlocking = false;
    ApplyInteractable();
}

void KSimpleToogle::Toogle()
{
    if (phases.empty())
        return;
    SetCurretIndex(curretIndex + 1);
    // The index is already stored, so a listener reading CurretIndex sees the new phase. Phases
    // from 2 up make no sound.
    OnIndexChange.Raise(curretIndex);
    if (curretIndex == 1)
        platform::UiSound::Play(OnSound);
    else if (curretIndex == 0)
        platform::UiSound::Play(OffSound);
    if (repeatToogleBlockDuration > 0)
    {
        BlockOn();
        Tween::DelayedCall(repeatToogleBlockDuration, [this] { BlockOff(); }).SetLink(this);
    }
}

void KSimpleToogle::SetTextShowsOnHandle(bool v)
{
    textShowsOnHandle = v;
    if (auto* t = handleText.get())
        t->color.a = v ? 1.0f : 0.0f;
    // Phase labels and the handle label swap visibility through alpha, so their objects stay
    // active.
    for (auto& ref : phases)
        if (auto* p = ref.get(); p && p->ktext)
            p->ktext->color.a = v ? 0.0f : 1.0f;
    if (!v || phases.empty())
        return;
    auto* current = phases[static_cast<size_t>(curretIndex)].get();
    if (current && current->ktext && handleText)
        handleText->SetText(current->ktext->text());
}

} // namespace KelmGames::UI
