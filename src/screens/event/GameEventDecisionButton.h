// GameEventDecisionButton: one answer of a game event: its title, effect and cost lines, when it may
// be pressed, and the recording of the answer through the player info system.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "sim/EconomyRecords.h"
#include "sim/GameEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KelmGames::UI
{
class KButton;
}

namespace game
{

class AdManager;
class EconomicalPanelController;
class KText;

class GameEventDecisionButton : public platform::Component
{
public:
    // Id of the event the answer belongs to.
    std::string evId;
    // Played when the answer is recorded; set by the cost when the model is set.
    std::string sound = "ButtonClick";
    GE_Decision model;
    // The button on the same object when not set.
    platform::Ref<KelmGames::UI::KButton> button;
    platform::Ref<KText> title;
    platform::Ref<KText> effect;
    platform::Ref<KText> cost;
    std::function<void()> endAction;
    // A press is being handled (or was recorded).
    bool isClicked = false;
    // Shared by every answer of one panel: set once one of them is recorded, so a second answer of
    // the same event is never recorded (the panel's buttons stay pressable while it hides).
    std::shared_ptr<bool> answered;

    const GE_Decision& Model() const { return model; }
    // Fills the title, effect and cost lines, the sound and the enabled state.
    void Model(const GE_Decision& decision);
    void SetEndAction(std::function<void()> action) { endAction = std::move(action); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The button's click.
    void OnClick();
    // The ad manager's rewarded availability: an advertisement answer is enabled exactly when ready.
    void OnRewardedVideoLoaded(bool ready);

    // Whether the button can be pressed now.
    bool IsInteractable() const;

    // The effect line ("-13% ${General_Case} (3 ${Days})"); empty for an answer without effect.
    static std::string EffectText(const GE_Decision& decision);
    // The cost line ("-60<sprite...>"); empty for an answer that costs nothing.
    static std::string CostText(const GE_Decision& decision);
    // The sound of an answer by its cost.
    static std::string SoundFor(GE_DecisionCostType costType);
    // Whether an answer may be pressed: an advertisement when one is ready, money when affordable
    // (never without a known purse), adm and free answers always.
    static bool IsEnabled(const GE_Decision& decision, bool rewardedReady, std::optional<float> money);

private:
    void Record();
    void RefreshEnabled();
    void SetEnabledState(bool value);
    void OnEconomyInfoChanged(const EconomicalInfo& info);
    static void SetLine(KText* line, const std::string& text, bool hideParent);

    platform::Ref<KelmGames::UI::KButton> clickSource;
    platform::ListenerId clickListener = 0;
    platform::Ref<AdManager> adSource;
    platform::ListenerId adListener = 0;
    platform::Ref<EconomicalPanelController> economySource;
    platform::ListenerId economyListener = 0;
};

} // namespace game
