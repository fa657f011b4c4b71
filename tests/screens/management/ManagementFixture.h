// ManagementFixture: a headless management screen with its gauge, alarms, bars, indicators and time
// panel, a day clock and an audio manager whose clips stay playing, so the sounds played can be read.
#pragma once

#include "support/HeadlessFixture.h"

#include "audio/AudioManager.h"
#include "clock/TimeController.h"
#include "l10n/KText.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screens/management/Alarm.h"
#include "screens/management/AlarmMoney.h"
#include "screens/management/HealthCapacityBar.h"
#include "screens/management/ManagementPanelController.h"
#include "screens/management/QuarentineLevel.h"
#include "screens/management/TimePanel.h"
#include "screens/management/VaccineResearchBar.h"
#include "screens/management/WorldButton.h"
#include "ui/KButton.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace management_test
{

// Returns the same object, so it can wrap an AddChild call. It adds its components without looking
// for existing ones, so it is meant for a fresh object.
inline platform::GameObject* Element(platform::GameObject* o)
{
    o->AddComponent<platform::RectTransform>()->sizeDelta = {200, 100};
    o->AddComponent<platform::CanvasGroup>();
    o->AddComponent<platform::LayoutElement>();
    return o;
}

// Tests compare sprites by pointer, so each call gives a different sprite even for the same name;
// keep the returned pointer to compare with later.
inline platform::SpritePtr NamedSprite(const std::string& name)
{
    auto s = std::make_shared<platform::Sprite>();
    s->name = name;
    return s;
}

// Calls Element itself, so it has to be given a bare child and not an object that has already been
// through Element.
inline KelmGames::UI::KButton* MakeKButton(platform::GameObject* o)
{
    Element(o);
    auto* bg = o->AddComponent<platform::Image>();
    auto* button = o->AddComponent<platform::Button>();
    // The same Image is both the button's target graphic and the background, so tests that read
    // the background's colour see what the button shows.
    button->targetGraphic = bg;
    auto* k = o->AddComponent<KelmGames::UI::KButton>();
    k->BackgroundImage = bg;
    k->BackgroundSprite = NamedSprite("background");
    // The background already uses the Image of the button's object, so the icon gets a child with
    // an Image of its own.
    auto* icon = o->AddChild("Icon");
    icon->AddComponent<platform::RectTransform>();
    k->IconImage = icon->AddComponent<platform::Image>();
    return k;
}

inline game::KText* MakeText(platform::GameObject* parent, const std::string& name)
{
    auto* o = parent->AddChild(name);
    o->AddComponent<platform::RectTransform>();
    return o->AddComponent<game::KText>();
}

// SetUp only installs the interface system and resets shared state; a test calls LoadScreen
// itself, which builds the objects, wires them to the controller, fills the pointers below and
// runs one frame. From then on tests call the setters or click handlers directly and read the
// result from the texts, sprites and panel states, or from TakeSounds.
class ManagementFixture : public testing_support::HeadlessFixture
{
protected:
    // These are null until LoadScreen has run. They point at objects owned by the scene, so they
    // must not be used once another scene has been loaded.
    game::ManagementPanelController* screen = nullptr;
    game::HealthCapacityBar* gauge = nullptr;
    game::Alarm* alarm = nullptr;
    game::AlarmMoney* moneyAlarm = nullptr;
    game::VaccineResearchBar* research = nullptr;
    game::QuarentineLevel* quarantine = nullptr;
    game::WorldButton* world = nullptr;
    game::TimePanel* timePanel = nullptr;
    game::TimeController* clock = nullptr;
    // Kept apart from the bars so that a test can switch a badge on or off itself before it looks
    // at what the screen does with it.
    platform::GameObject* researchBadge = nullptr;
    platform::GameObject* quarantineBadge = nullptr;
    // One sprite for each speed of the play button. LoadScreen makes as many speeds as there are
    // sprites here, so adding one adds a speed and changes where the index wraps.
    std::vector<platform::SpritePtr> speedSprites{NamedSprite("x1"), NamedSprite("x2"), NamedSprite("x4")};

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        platform::UISystem::Install();
        // Input and the mixer are static, so a key held or a sound played in an earlier test would
        // otherwise reach this one.
        platform::Input::Reset();
        platform::AudioMixer::Main().Reset();
    }

    static std::shared_ptr<platform::AudioClip> Clip(const std::string& name)
    {
        auto clip = std::make_shared<platform::AudioClip>();
        clip->name = name;
        clip->file = name + ".wav";
        // Far longer than a test runs, so a clip does not end and drop out of the playing list
        // before TakeSounds has read it.
        clip->length = 100.0f;
        return clip;
    }

    // Builds the screen; `configure` runs on the scene after the standard objects are made.
    void LoadScreen(const std::function<void(platform::Scene&)>& configure = {})
    {
        // The factory takes its own copy of configure, so it does not depend on the caller's
        // argument still being there when it runs.
        LoadScene("GameScene",
                  [this, configure](platform::Scene& s)
                  {
                      auto* audioObject = s.CreateObject("AudioManager");
                      auto table = std::make_shared<game::ScriptableSounds>();
                      // These are the names tests look for in TakeSounds. Each clip carries the
                      // same name as its key, so a new sound needs just one entry here.
                      for (const char* name : {"AlarmShow", "AlarmHide", "NextDay", "PreviousDay",
                                               "ButtonClick", "PopupOpen", "PopupClose"})
                          table->SetClip(name, Clip(name));
                      // The audio manager and the clock are made ahead of the screen, so both
                      // exist by the time its components are added.
                      audioObject->AddComponent<game::AudioManager>()->audioClipsSO = table;
                      clock = s.CreateObject("TimeController")->AddComponent<game::TimeController>();

                      auto* canvas = s.CreateObject("MainCanvas");
                      canvas->AddComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
                      canvas->AddComponent<platform::Canvas>();
                      auto* root = Element(canvas->AddChild("ManagementScreen"));
                      root->AddComponent<KelmGames::UI::Panel>();
                      screen = root->AddComponent<game::ManagementPanelController>();
                      // The references are filled right after the component is added and before
                      // the first frame, which runs only at the end of LoadScreen.
                      screen->admText = MakeText(root, "Adm");
                      screen->moneyText = MakeText(root, "Money");
                      screen->totalCaseText = MakeText(root, "Cases");
                      screen->criticalCaseText = MakeText(root, "Critical");
                      screen->deathText = MakeText(root, "Deaths");
                      screen->recoveryText = MakeText(root, "Recovered");
                      screen->dateText = MakeText(root, "Date");

                      auto* gaugeObject = Element(root->AddChild("Gauge"));
                      gauge = gaugeObject->AddComponent<game::HealthCapacityBar>();
                      gauge->valueText = MakeText(gaugeObject, "Value");
                      auto* needle = gaugeObject->AddChild("Needle");
                      needle->AddComponent<platform::RectTransform>();
                      gauge->neddle = needle->AddComponent<platform::Image>();
                      screen->healthCapacityBar = gauge;

                      auto* alarmObject = Element(root->AddChild("HealthAlarm"));
                      alarm = alarmObject->AddComponent<game::Alarm>();
                      // Both alarms begin closed, so the first crossing into danger is a real
                      // change that opens the panel.
                      alarm->panelState = KelmGames::UI::PanelState::Close;
                      alarm->OpenPanelSoundEffect = "";
                      alarm->ClosePanelSoundEffect = "";

                      auto* moneyAlarmObject = Element(root->AddChild("MoneyAlarm"));
                      moneyAlarm = moneyAlarmObject->AddComponent<game::AlarmMoney>();
                      moneyAlarm->panelState = KelmGames::UI::PanelState::Close;
                      moneyAlarm->OpenPanelSoundEffect = "";
                      moneyAlarm->ClosePanelSoundEffect = "";
                      // The money alarm pulses the controller's own money text, so this line has
                      // to come after that text is made. Tests see the pulse as the scale of the
                      // text's RectTransform.
                      moneyAlarm->moneyText = screen->moneyText.get();
                      screen->alarmMoney = moneyAlarm;

                      auto* researchObject = Element(root->AddChild("Research"));
                      research = researchObject->AddComponent<game::VaccineResearchBar>();
                      auto* fill = researchObject->AddChild("Fill");
                      fill->AddComponent<platform::RectTransform>();
                      research->fillImage = fill->AddComponent<platform::Image>();
                      research->valueText = MakeText(researchObject, "Value");
                      researchBadge = researchObject->AddChild("Badge");
                      // The badge is active when made; whether it stays so is up to the bar, which
                      // is why the economy test switches it on again before it checks.
                      research->notification = researchBadge;
                      screen->vaccineResearchBar = research;

                      auto* quarantineObject = Element(root->AddChild("Quarantine"));
                      quarantine = quarantineObject->AddComponent<game::QuarentineLevel>();
                      quarantine->button = MakeKButton(quarantineObject->AddChild("Button"));
                      quarantine->quarentineText = MakeText(quarantineObject, "Value");
                      quarantineBadge = quarantineObject->AddChild("Badge");
                      // The count sits inside the badge, so it is hidden along with it and can be
                      // found through the badge's children.
                      MakeText(quarantineBadge, "Count");
                      quarantine->notificationHolder = quarantineBadge;
                      screen->quarentineLevel = quarantine;

                      auto* worldObject = Element(root->AddChild("World"));
                      world = worldObject->AddComponent<game::WorldButton>();
                      world->button = MakeKButton(worldObject->AddChild("Button"));
                      auto* flag = worldObject->AddChild("Flag");
                      flag->AddComponent<platform::RectTransform>();
                      world->flag = flag->AddComponent<platform::Image>();
                      screen->worldButton = world;

                      auto* timeObject = Element(root->AddChild("TimePanel"));
                      timePanel = timeObject->AddComponent<game::TimePanel>();
                      // The factor doubles with the index: 1 << 0, 1 << 1 and 1 << 2 give 1, 2 and
                      // 4, to match the sprites x1, x2 and x4.
                      for (size_t i = 0; i < speedSprites.size(); ++i)
                          timePanel->forwardButtons.push_back({speedSprites[i], static_cast<float>(1 << i)});
                      timePanel->pauseButton = MakeKButton(timeObject->AddChild("Pause"));
                      timePanel->playButton = MakeKButton(timeObject->AddChild("Play"));
                      timePanel->nextButton = MakeKButton(timeObject->AddChild("Next"));
                      timePanel->previousButton = MakeKButton(timeObject->AddChild("Previous"));
                      // Runs last, so every pointer of the fixture is already set and configure
                      // may add to the screen, and still before the first frame.
                      if (configure)
                          configure(s);
                  });
        // One frame lets the components start up, so a test finds the screen in its first settled
        // state.
        Step(1);
    }

    // Names played since the last call.
    std::vector<std::string> TakeSounds()
    {
        // Taking also empties the list, so a call just before an action drops older sounds and the
        // next call shows only what that action played. Without an audio manager the result is
        // empty, which looks the same as silence.
        auto* audio = game::AudioManager::Instance();
        if (!audio)
            return {};
        std::vector<std::string> out = audio->nowPlayingList;
        audio->nowPlayingList.clear();
        return out;
    }

    // An unset reference gives a readable marker, so a text that was not wired fails the
    // comparison instead of ending the run.
    static std::string TextOf(const platform::Ref<game::KText>& t) { return t ? t->text() : "<none>"; }
    static std::string TextOf(const platform::Ref<platform::Text>& t) { return t ? t->text() : "<none>"; }
};

} // namespace management_test
