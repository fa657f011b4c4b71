/*
 * Listens for newly recorded event answers and shows each on a card for a limited time. Show fills
 * the texts and restarts two counters, Update moves them in real time, and Apply turns them into
 * the card's active state and the group's alpha.
 */
#include "screens/event/EventOutcomeToast.h"

#include "flow/GameEventManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "screens/explain/OutcomeTexts.h"
#include "state/PlayerInfoSystem.h"

#include <algorithm>

namespace game
{

void EventOutcomeToast::OnEnable()
{
    Subscribe();
    Apply();
}

void EventOutcomeToast::Start()
{
    Subscribe();
}

// A set source means already subscribed, so OnEnable and Start can both call this without adding a
// second listener; Start covers a system that was not there at enable.
void EventOutcomeToast::Subscribe()
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || source)
        return;
    source = system;
    listener = system->OnGameEventRecordAdded.Add([this](const GE_Record& r) { Show(r); });
}

void EventOutcomeToast::OnDisable()
{
    if (auto* system = source.get())
        system->OnGameEventRecordAdded.Remove(listener);
    // Cleared so that the next enable subscribes again.
    source = {};
}

// A new answer replaces the one on screen and restarts its time. An unknown event id hides the
// title, while the outcome line still comes from the record.
void EventOutcomeToast::Show(const GE_Record& record)
{
    if (auto* title = titleText.get())
    {
        const GameEvent* event = nullptr;
        if (auto* events = GameEventManager::Instance())
            event = events->GetEventById(record.geId);
        title->SetTextWithKey(event ? event->title : std::string());
        title->gameObject()->SetActive(event != nullptr);
    }
    if (auto* line = outcomeText.get())
    {
        ExplainText text = OutcomeTexts::EventOutcome(record.selectedDecision);
        line->SetTextWithKey(text.templ, text.params);
    }
    remaining = showSeconds;
    elapsed = 0.0f;
    Apply();
}

void EventOutcomeToast::Update()
{
    if (remaining <= 0.0f)
        return;
    // Real time: the card reads the same at every speed and while the clock is held.
    float dt = platform::Time::unscaledDeltaTime();
    remaining -= dt;
    elapsed += dt;
    // Also runs in the frame where the time falls to zero or below, which is what hides the card;
    // later frames return early.
    Apply();
}

void EventOutcomeToast::Apply()
{
    if (auto* c = card.get(); c && c->activeSelf() != (remaining > 0.0f))
        c->SetActive(remaining > 0.0f);
    auto* g = group.get();
    if (!g)
        return;
    float alpha = 0.0f;
    if (remaining > 0.0f)
    {
        // The smaller ramp wins. With 6 seconds shown and a 0.25 fade, 0.1 seconds in gives alpha
        // 0.4, and 0.05 seconds before the end gives 0.2. A fade of zero skips the division and
        // shows full alpha.
        float in = fadeSeconds > 0.0f ? elapsed / fadeSeconds : 1.0f;
        float out = fadeSeconds > 0.0f ? remaining / fadeSeconds : 1.0f;
        alpha = std::clamp(std::min(in, out), 0.0f, 1.0f);
    }
    g->alpha = alpha;
    // The card never takes input, so presses reach what lies under it.
    g->blocksRaycasts = false;
    g->interactable = false;
}

} // namespace game
