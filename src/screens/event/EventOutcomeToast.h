// EventOutcomeToast: after an event answer has been recorded, a short card on the management screen
// with the event's title and what the answer did (paid, changed, for how long); it fades out on its own.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Signal.h"
#include "platform/ui/Canvas.h"
#include "sim/GameEvent.h"

namespace game
{

class PlayerInfoSystem;

class EventOutcomeToast : public platform::Component
{
public:
    // The card's title (the event's) and its outcome line; the card's group fades it.
    platform::Ref<KText> titleText;
    platform::Ref<KText> outcomeText;
    platform::Ref<platform::CanvasGroup> group;
    // The card, shown only while it is on screen (the toast's own object stays active).
    platform::ObjectRef card;
    // Real seconds the card stays, and the fade in and out.
    float showSeconds = 6.0f;
    float fadeSeconds = 0.25f;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    // Shows the card for an answered event.
    void Show(const GE_Record& record);
    // Whether the card is on screen.
    bool IsShown() const { return remaining > 0.0f; }

private:
    void Subscribe();
    void Apply();

    float remaining = 0.0f;
    float elapsed = 0.0f;
    platform::Ref<PlayerInfoSystem> source;
    platform::ListenerId listener = 0;
};

} // namespace game
