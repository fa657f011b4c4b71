// TutorialFixture: a headless scene with a main canvas, a tutorial manager over given steps (with
// small mask and tool templates), target objects for the trackers, and pointer input helpers.
#pragma once

#include "support/HeadlessFixture.h"

#include "l10n/KText.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialTools.h"
#include "tutorials/TutorialTracker.h"
#include "ui/Panel.h"

#include <string>
#include <vector>

namespace tutorial_test
{

// The tool templates: a point-sized root with a scale-animated panel, a picture and (for the bubble) a
// text; the hand has no text.
template <typename Tool> void ToolTemplate(platform::GameObject& root, bool withText)
{
    using namespace platform;
    root.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* group = root.AddComponent<CanvasGroup>();
    group->alpha = 0;
    auto* panel = root.AddComponent<KelmGames::UI::Panel>();
    panel->IgnoreLayout = true;
    panel->OpenAnimation = KelmGames::UI::PanelAnimation::Scale;
    panel->CloseAnimation = KelmGames::UI::PanelAnimation::Scale;
    panel->DestroyOnHide = true;
    panel->OpenPanelSoundEffect = "";
    panel->ClosePanelSoundEffect = "";
    panel->panelState = KelmGames::UI::PanelState::Close;
    GameObject* picture = root.AddChild("Picture");
    picture->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100}, Vector2{0, 1});
    auto* tool = root.AddComponent<Tool>();
    tool->image = picture->AddComponent<Image>();
    // The tools sit on their targets: they let the presses through to them.
    tool->image->raycastTarget = false;
    if (withText)
    {
        GameObject* text = root.AddChild("Text");
        text->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 100}, Vector2{0.2f, 0.7f});
        tool->ktext = text->AddComponent<game::KText>();
    }
}

class TutorialFixture : public testing_support::HeadlessFixture
{
public:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        platform::UISystem::Install();
        platform::Input::Reset();
        platform::EventSystem::Reset();
        platform::Renderer::SetCurrent(&renderer);
        platform::Screen::SetSize(1920, 1080);
    }

    void TearDown() override
    {
        HeadlessFixture::TearDown();
        platform::Renderer::SetCurrent(nullptr);
    }

    // A step with one speech bubble (and a hand when asked).
    static game::TutorialStep StepOf(const std::string& id, bool mask = false, float delay = 0.0f,
                                     bool hand = false)
    {
        game::TutorialStep s;
        s.tutorialId = id;
        s.mask = mask;
        s.delay = delay;
        if (hand)
            s.toolInfos.push_back(
                {game::TutorialToolType::CLICK_HAND, game::TutorialToolPosition::RIGHTBOTTOM, ""});
        s.toolInfos.push_back({game::TutorialToolType::CLICK_TOOLTIP, game::TutorialToolPosition::LEFTTOP,
                               "${Text_" + id + "}"});
        return s;
    }

    // Loads a scene with the main canvas and a manager over the steps (not started yet: it starts in
    // the first frame).
    game::TutorialManager* Build(std::vector<game::TutorialStep> steps, bool debugMode = false)
    {
        LoadScene("tutorial",
                  [&](platform::Scene& s)
                  {
                      canvas = s.CreateObject("MainCanvas");
                      canvas->tag = "MainCanvas";
                      canvas->AddComponent<platform::RectTransform>();
                      canvas->AddComponent<platform::Canvas>();
                      auto* m = s.CreateObject("TutorialManager")->AddComponent<game::TutorialManager>();
                      m->isDebugMode = debugMode;
                      m->data = game::TutorialStepData{steps};
                      m->tutorialMaskTemplate = [](platform::GameObject& root)
                      {
                          root.AddComponent<platform::RectTransform>()->Stretch();
                          root.AddComponent<platform::Canvas>();
                          root.AddComponent<platform::Image>();
                      };
                      m->toolTemplates = {
                          [](platform::GameObject& r) { ToolTemplate<game::HandTutorialTool>(r, false); },
                          [](platform::GameObject& r) { ToolTemplate<game::SpeechTutorialTool>(r, true); }};
                      manager = m;
                  });
        return manager;
    }

    // A clickable element under the canvas: an image with a button, 200 × 100 at (x, y) from the centre.
    platform::GameObject* Target(const std::string& name, float x = 0, float y = 0)
    {
        platform::GameObject* o = canvas->AddChild(name);
        o->AddComponent<platform::RectTransform>()->Place({0.5f, 0.5f}, {x, y}, {200, 100});
        o->AddComponent<platform::Image>();
        o->AddComponent<platform::Button>();
        return o;
    }

    template <typename T> T* Track(platform::GameObject* o, const std::string& id)
    {
        auto* t = o->AddComponent<T>();
        t->TutorialId(id);
        return t;
    }

    // A press and release at a window pixel, one frame each.
    void ClickAt(platform::Vector2 pixel)
    {
        platform::Input::QueuePointerMove(pixel);
        platform::Input::QueueMouseButton(0, true, pixel);
        Step();
        platform::Input::QueueMouseButton(0, false, pixel);
        Step();
    }
    void Click(platform::GameObject* o)
    {
        ClickAt(o->GetComponent<platform::RectTransform>()->WindowCenter());
    }

    // The step's shown tools.
    std::vector<game::TutorialToolBase*> Tools(size_t step) const { return manager->ShownTools(step); }
    bool Completed(size_t entry) const { return manager->record.stepRecords.at(entry).completed; }
    std::optional<std::string> Stored() const
    {
        auto e = platform::PreferenceStore::Current().Read("TutorialRecord");
        return e ? std::optional<std::string>(e->value) : std::nullopt;
    }

    platform::HeadlessRenderer renderer{1920, 1080};
    platform::GameObject* canvas = nullptr;
    game::TutorialManager* manager = nullptr;
};

} // namespace tutorial_test
