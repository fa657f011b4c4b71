// ToolkitFixture: a headless scene with an audio manager whose sound table holds silent clips, and
// helpers to make panels and controls and to watch which sounds started.
#pragma once

#include "support/HeadlessFixture.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "ui/UISelectableHolder.h"

#include <memory>
#include <string>
#include <vector>

namespace toolkit_test
{

class ToolkitFixture : public testing_support::HeadlessFixture
{
protected:
    static constexpr const char* kSounds[] = {"ButtonClick",   "PopupOpen",  "PopupClose",   "OpenDecision",
                                              "CloseDecision", "Background", "MainMenuMusic"};

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        platform::AudioMixer::Main().Reset();
        KelmGames::UI::UISelectableHolder::kSelectables().clear();
        LoadScene("Toolkit",
                  [this](platform::Scene& s)
                  {
                      auto* audioObject = s.CreateObject("AudioManager");
                      auto table = std::make_shared<game::ScriptableSounds>();
                      for (const char* name : kSounds)
                          table->SetClip(name, Clip(name, clipLength));
                      audioObject->AddComponent<game::AudioManager>()->audioClipsSO = table;
                      canvas = s.CreateObject("Canvas");
                      canvas->AddComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
                      canvas->AddComponent<platform::Canvas>();
                  });
        Step(1); // the managers become persistent at their start
        audio = game::AudioManager::Instance();
    }

    static std::shared_ptr<platform::AudioClip> Clip(const std::string& name, float length)
    {
        auto clip = std::make_shared<platform::AudioClip>();
        clip->name = name;
        clip->file = name + ".wav";
        clip->length = length;
        return clip;
    }

    // A UI element under the canvas with a rect transform, a canvas group and a layout element.
    platform::GameObject* Element(const std::string& name, platform::GameObject* parent = nullptr)
    {
        auto* o = (parent ? parent : canvas)->AddChild(name);
        o->AddComponent<platform::RectTransform>()->sizeDelta = {200, 100};
        o->AddComponent<platform::CanvasGroup>();
        o->AddComponent<platform::LayoutElement>();
        return o;
    }

    // Every sound started so far (the manager's list keeps a name while its clip plays).
    std::vector<std::string> Sounds() const
    {
        return audio ? audio->nowPlayingList : std::vector<std::string>{};
    }

    float clipLength = 100.0f;
    platform::GameObject* canvas = nullptr;
    game::AudioManager* audio = nullptr;
};

} // namespace toolkit_test
