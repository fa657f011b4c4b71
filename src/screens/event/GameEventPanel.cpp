/*
 * Fills the popup of a game event and creates one answer button per decision. Setting the model
 * picks the look and opening sound by the event's kind, shows or hides the picture and rebuilds
 * the buttons from a template. The buttons share the panel's answered flag and get an end action
 * that hides the panel, so the first recorded answer closes it.
 */
#include "screens/event/GameEventPanel.h"

#include "audio/AudioManager.h"
#include "l10n/KText.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Graphic.h"
#include "screens/event/GameEventDecisionButton.h"
#include "ui/Panel.h"

#include <fmt/format.h>

namespace game
{

void GameEventPanel::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
}

// Plays whatever panelOpenSound holds now, so the model has to be set before Start for the kind's
// own sound to be heard.
void GameEventPanel::Start()
{
    if (auto* audio = AudioManager::Instance())
        audio->PlaySFXAudio2D(panelOpenSound);
}

platform::SpritePtr GameEventPanel::EventSprite(const std::string& path)
{
    if (path.empty())
        return nullptr;
    return platform::SpriteLibrary::FromFile(platform::Resources::AssetRoot() / path);
}

void GameEventPanel::Model(const GameEvent& event)
{
    model = event;
    platform::SpritePtr kindSprite;
    // Text and colour begin with the good kind's values, which is why the GOOD case sets neither;
    // the sprite begins empty and is set in each case.
    const std::string* kindText = &goodText;
    platform::Color kindColor = goodColor;
    switch (model.type)
    {
    case GE_Type::TROLL:
        kindSprite = trollSprite;
        panelOpenSound = "UpdateTroll";
        kindText = &trollText;
        kindColor = trollColor;
        break;
    case GE_Type::BAD:
        kindSprite = badSprite;
        panelOpenSound = "UpdateNegative";
        kindText = &badText;
        kindColor = badColor;
        break;
    case GE_Type::GOOD:
        kindSprite = goodSprite;
        panelOpenSound = "UpdatePositive";
        break;
    }
    if (auto* kind = panelTypeImage.get())
        kind->sprite = kindSprite;
    if (auto* caption = panelTypeText.get())
        caption->SetTextWithKey(*kindText);
    if (auto* badge = panelTypeBadge.get())
        badge->color = kindColor;

    if (auto* t = decisionTitle.get())
        t->SetTextWithKey(model.title);

    if (auto* picture = image.get())
    {
        platform::SpritePtr sprite = EventSprite(model.sprite);
        if (sprite)
            picture->sprite = sprite;
        // Without a sprite the picture is hidden, so one left from an earlier model does not show.
        picture->gameObject()->SetActive(sprite != nullptr);
    }

    // Removes the buttons of an earlier model, so filling the panel again does not add to them.
    for (auto& b : decButtons)
        if (auto* button = b.get())
            platform::Destroy(button->gameObject());
    decButtons.clear();

    platform::GameObject* holder = decisionButtonHolder.get();
    if (!holder)
        holder = gameObject();
    // A button's end action may run after the panel is gone, so it holds a checked reference.
    platform::Ref<GameEventPanel> self(this);
    for (size_t i = 0; i < model.decisions.size(); ++i)
    {
        platform::GameObject* object = platform::SceneManager::Instantiate(decisionButtonTemplate, holder,
                                                                           fmt::format("Answer{}", i + 1));
        auto* button = object->GetComponentInChildren<GameEventDecisionButton>(true);
        if (!button)
        {
            platform::Log::Error("game event {}: the answer template has no GameEventDecisionButton",
                                 model._id);
            // A template without the component loses just this answer; the loop goes on. Names
            // follow the decision's index, so if the first fails, the next is still "Answer2".
            platform::Destroy(object);
            continue;
        }
        // Copies the shared pointer, not the bool, so all buttons and IsAnswered see the same
        // flag.
        button->answered = answered;
        button->Model(model.decisions[i]);
        button->evId = model._id;
        button->SetEndAction(
            [self]
            {
                if (auto* p = self.get())
                    p->HidePanelAnimated();
            });
        decButtons.emplace_back(button);
    }
}

void GameEventPanel::ShowPanelAnimated()
{
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
}

void GameEventPanel::HidePanelAnimated()
{
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

} // namespace game
