// Pieces of the management screen's scene data: the dial's shape, the world button's phase
// sprites, and the scene components that bind the silhouette and the pause badge.
#pragma once

#include "app/Theme.h"
#include "l10n/KText.h"
#include "map/CountrySilhouetteView.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "state/PlayerInfoLoadedListener.h"
#include "ui/Panel.h"

#include <string>
#include <vector>

namespace game
{
class TimePanel;
class TimeController;
} // namespace game

namespace app::management
{

// The gauge's scale: a half ring of `segments` pieces blended from green through amber to red (left to
// right), in a 2 × 1 box with the centre at (0.5, 0).
std::vector<platform::VectorShape> DialShapes(const Theme& theme, int segments);

// A rounded plate (48 px, radius 12) filled with `fill` and ringed `ringWidth` px wide with `ring`.
platform::SpritePtr RingedPlate(const std::string& name, platform::Color fill, platform::Color ring,
                                float ringWidth);

// Gives each figure of the screen (found by name under `screenRoot`) its info tooltip.
void AttachFigureTooltips(platform::GameObject* screenRoot);

// Shows the player's country in the silhouette and its name in the label whenever a record loads.
class CountryBinder : public platform::Component
{
public:
    platform::Ref<game::CountrySilhouetteView> silhouette;
    platform::Ref<game::KText> nameLabel;
    std::string shownCountry;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Refresh();

private:
    game::PlayerInfoLoadedListener listener{[this](bool) { Refresh(); }};
};

// The "Paused" badge and the speed label: the badge shows while the day clock is paused by anyone,
// the label names the current speed.
class ClockBadges : public platform::Component
{
public:
    platform::Ref<KelmGames::UI::Panel> pausedBadge;
    platform::Ref<platform::Text> speedLabel;
    platform::Ref<game::TimePanel> timePanel;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Subscribe();
    void ShowSpeed();
    void ShowPaused(bool paused);
    platform::Ref<game::TimeController> clock;
    std::vector<platform::ListenerId> ids;
    platform::ListenerId speedId = 0;
    platform::Ref<game::TimePanel> subscribedPanel;
};

} // namespace app::management
