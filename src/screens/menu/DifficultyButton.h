// DifficultyButton: one difficulty of the difficulty panel: its sprites by difficulty, the lock icon
// and the selected look, drawn through the toolkit button on the same object.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Signal.h"
#include "platform/render/Sprite.h"
#include "sim/Enums.h"
#include "ui/KButton.h"

#include <vector>

namespace game
{

class DifficultyButton : public platform::Component
{
public:
    static constexpr platform::Color kLockedIconColor{0.0f, 0.0f, 0.0f, 0.75f};
    static constexpr platform::Color kPassiveColor{1.0f, 1.0f, 1.0f, 0.6f};

    GameDifficulty difficulty = GameDifficulty::EASY;
    bool isLocked = false;
    bool isSelected = false;
    platform::SpritePtr activeSprite;
    platform::SpritePtr passiveSprite;
    // Indexed by difficulty.
    std::vector<platform::SpritePtr> activeSpriteList;
    std::vector<platform::SpritePtr> passiveSpriteList;
    platform::SpritePtr lockSprite;
    // The toolkit button on the same object (taken at creation when unset).
    platform::Ref<KelmGames::UI::KButton> button;

    void Awake() override;

    GameDifficulty Difficulty() const { return difficulty; }
    bool IsLocked() const { return isLocked; }
    bool IsSelected() const { return isSelected; }
    // Each setter stores the value and redraws.
    void SetDifficulty(GameDifficulty value);
    void SetIsLocked(bool value);
    void SetIsSelected(bool value);
    void UpdateDifficulty();
    void UpdateIsLocked();
    void UpdateIsSelected();

    // The button's click signal; null without a button.
    platform::Signal<>* OnClickEvent();
    KelmGames::UI::KButton* Button();

private:
    void Redraw();
};

} // namespace game
