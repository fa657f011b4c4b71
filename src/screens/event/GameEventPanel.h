// GameEventPanel: the popup of a drawn game event: its kind, title and picture and one answer
// button per decision; hides itself once an answer is recorded.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/SceneManager.h"
#include "platform/render/Sprite.h"
#include "sim/GameEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace platform
{
class Image;
}

namespace KelmGames::UI
{
class Panel;
}

namespace game
{

class GameEventDecisionButton;
class KText;

class GameEventPanel : public platform::Component
{
public:
    GameEvent model;
    // Played when the panel starts; the kind's sound once the model is set.
    std::string panelOpenSound = "PopupOpen";
    platform::Ref<platform::Image> panelTypeImage;
    platform::SpritePtr goodSprite;
    platform::SpritePtr badSprite;
    platform::SpritePtr trollSprite;
    std::vector<platform::Ref<GameEventDecisionButton>> decButtons;
    // Builds one answer button (an object with a GameEventDecisionButton).
    platform::ObjectTemplate decisionButtonTemplate;
    platform::ObjectRef decisionButtonHolder;
    platform::Ref<KText> decisionTitle;
    platform::Ref<platform::Image> image;
    // The panel on the same object when not set.
    platform::Ref<KelmGames::UI::Panel> panel;

    // Optional kind badge: its caption and background take the kind's text key and colour.
    platform::Ref<KText> panelTypeText;
    platform::Ref<platform::Image> panelTypeBadge;
    std::string goodText = "${GameEvent_Good}";
    std::string badText = "${GameEvent_Bad}";
    std::string trollText = "${GameEvent_Troll}";
    platform::Color goodColor = platform::Color::Hex(0x3DBE78);
    platform::Color badColor = platform::Color::Hex(0xE5484D);
    platform::Color trollColor = platform::Color::Hex(0xB57BEE);

    const GameEvent& Model() const { return model; }
    // Fills the kind, title, picture and answer buttons.
    void Model(const GameEvent& event);

    void ShowPanelAnimated();
    void HidePanelAnimated();
    // True once one of the panel's answers has been recorded.
    bool IsAnswered() const { return *answered; }

    void Awake() override;
    void Start() override;

    // The picture of an event's sprite path (under the asset folder); none for an empty path.
    static platform::SpritePtr EventSprite(const std::string& path);

private:
    std::shared_ptr<bool> answered = std::make_shared<bool>(false);
};

} // namespace game
