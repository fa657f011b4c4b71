// SaveProblemBanner: tells the player that progress is not being saved and why (a read-only,
// full, damaged or locked store, or a second running copy of the game): a banner at the top of the
// screen, drawn above every scene, shown when the game starts on such a store and again each time a
// later save fails once the banner before it has gone. The game goes on.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"

#include <cstdint>

namespace platform
{
class Scene;
}

namespace app
{

class SaveProblemBanner : public platform::Component
{
public:
    // How long a banner stays up (real time) unless it is closed first.
    float showSeconds = 12.0f;
    platform::Ref<platform::GameObject> card;
    platform::Ref<game::KText> reason;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the banner for this problem (its text is updated when it is up already).
    void Show(const platform::StoreStatus& status);
    void Hide();
    bool IsShown() const;

    // The reason's text template for a problem.
    static std::string ReasonTemplate(platform::StoreProblem problem);

private:
    platform::ListenerId listener = 0;
    bool listening = false;
    uint64_t hideTimer = 0;
};

// Creates the banner's own canvas in `scene` (once per run); it moves to the persistent objects.
void EnsureSaveProblemBanner(platform::Scene& scene);

} // namespace app
