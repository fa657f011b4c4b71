// The headless autoplay and the window's game scene, built from the same data and seed and given
// the same steps, keep the same record day by day: the autoplay plays a game and notes each step
// with the day it went into; the window's scene then replays those steps through its screens'
// buttons (the decision cards, the economical panel, the event popup's answers) and must reach the
// same records. This is what keeps the two from drifting apart again.
#include "support/HeadlessFixture.h"

#include "AutoplayGame.h"
#include "app/game/GameScene.h"
#include "clock/TimeController.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/Selectable.h"
#include "screens/decision/DecisionListItemController.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/event/GameEventDecisionButton.h"
#include "screens/event/GameEventPanel.h"
#include "state/PlayerInfoSystem.h"
#include "state/SaveFormat.h"
#include "ui/KButton.h"
#include "ui/KSimpleToogle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace game;

constexpr float kPlayFrame = 0.25f; // the autoplay's frames
const std::filesystem::path kData = std::filesystem::path(OUTBREAK_TEST_DIR) / "flow/data";

// The last day of a record: every country's latest case record, the latest adm and money records,
// the answered events and the date, as the save writes them.
std::string LastDay(const PlayerInfo& p)
{
    PlayerInfo last;
    last.selectedCountryId = p.selectedCountryId;
    last.difficulty = p.difficulty;
    last.date = p.date;
    for (const auto& h : p.countryHistories)
        last.countryHistories.push_back({h._id, {h.olderCaseInfos.back()}});
    last.economicalInfoHistory = {p.economicalInfoHistory.back()};
    last.admInfoHistory = {p.admInfoHistory.back()};
    last.gameEventHistory = p.gameEventHistory;
    return ToJson(last);
}

class AutoplayParityTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        savedDataRoot = platform::Resources::DataRoot();
        wasDevelopment = platform::Application::isDevelopmentBuild();
        platform::Resources::SetDataRoot(kData);
    }

    void TearDown() override
    {
        HeadlessFixture::TearDown();
        platform::AdNetwork::Reset();
        platform::Application::SetDevelopmentBuild(wasDevelopment);
        platform::Resources::SetDataRoot(savedDataRoot);
    }

    PlayerInfoSystem* System() const { return PlayerInfoSystem::Instance(); }
    size_t Records() const { return records; }

    // Presses a button and waits until the player record has been replaced.
    void PressAndWait(platform::Button* button, const std::string& step)
    {
        ASSERT_NE(button, nullptr) << step;
        ASSERT_TRUE(StepUntil([&] { return button->IsInteractable(); }, 40, kPlayFrame))
            << step << ": the screen does not offer it";
        const size_t before = records;
        button->Press();
        ASSERT_TRUE(StepUntil([&] { return records > before; }, 80, kPlayFrame))
            << step << ": nothing was stored";
        Step(1, kPlayFrame);
    }

    platform::Button* EconomyButton(const std::string& name) const
    {
        platform::GameObject* canvas = platform::SceneManager::FindWithTag("MainCanvas");
        platform::GameObject* panel = canvas ? canvas->Find("EconomicalPanel") : nullptr;
        platform::GameObject* o = panel ? panel->FindDeep(name) : nullptr;
        auto* k = o ? o->GetComponent<KelmGames::UI::KButton>() : nullptr;
        return k ? k->Button() : nullptr;
    }

    // The answer buttons of the open event popup.
    GameEventPanel* OpenEventPanel() const
    {
        platform::GameObject* canvas = platform::SceneManager::FindWithTag("MainCanvas");
        if (!canvas)
            return nullptr;
        std::vector<GameEventPanel*> panels;
        canvas->GetComponentsInChildren<GameEventPanel>(panels);
        for (auto* p : panels)
            if (!p->IsAnswered())
                return p;
        return nullptr;
    }

    // Replays one step of the autoplay's journal through the screens.
    void Replay(const std::string& step)
    {
        SCOPED_TRACE(step);
        if (step.rfind("decision:", 0) == 0)
        {
            const size_t index = std::stoul(step.substr(9));
            auto* panel = DecisionPanelController::Instance();
            ASSERT_NE(panel, nullptr);
            ASSERT_LT(index, panel->listItems.size());
            auto* card = panel->listItems[index].get();
            ASSERT_NE(card, nullptr);
            // The player opens the decision panel, switches and closes it again.
            panel->ShowPanelAnimated();
            PressAndWait(card->toogle->button.get(), step);
            panel->HidePanelAnimated();
            Step(8, kPlayFrame);
            return;
        }
        if (step.rfind("answer:", 0) == 0)
        {
            const std::string rest = step.substr(7);
            const std::string id = rest.substr(0, rest.rfind(':'));
            const size_t index = std::stoul(rest.substr(rest.rfind(':') + 1));
            GameEventPanel* popup = nullptr;
            ASSERT_TRUE(StepUntil([&] { return (popup = OpenEventPanel()) != nullptr; }, 40, kPlayFrame))
                << "no event popup is open";
            ASSERT_EQ(popup->Model()._id, id) << "the window drew another event";
            ASSERT_LT(index, popup->decButtons.size());
            auto* answer = popup->decButtons[index].get();
            ASSERT_NE(answer, nullptr);
            PressAndWait(answer->button->Button(), step);
            return;
        }
        static const std::map<std::string, std::string> buttons = {
            {"research", "VaccineResearchButton"}, {"capacity", "HealthCareCapacityButton"},
            {"recovery", "RecoveryLevelButton"},   {"admToMoney", "AdmToMoneyButton"},
            {"moneyToAdm", "MoneyToAdmButton"},
        };
        auto found = buttons.find(step);
        ASSERT_NE(found, buttons.end()) << "a step the test does not know";
        // The player opens the economical panel, presses and closes it again.
        auto* economy = EconomicalPanelController::Instance();
        ASSERT_NE(economy, nullptr);
        economy->ShowPanelAnimated();
        PressAndWait(EconomyButton(found->second), step);
        economy->HidePanelAnimated();
        Step(8, kPlayFrame);
    }

    std::filesystem::path savedDataRoot;
    bool wasDevelopment = false;
    size_t records = 0;
};

TEST_F(AutoplayParityTest, TheWindowsSceneGivenTheAutoplaysStepsKeepsItsRecordDayByDay)
{
    constexpr uint64_t kSeed = 11;
    constexpr int32_t kDifficulty = 1;
    constexpr int32_t kDays = 70;

    // The autoplay's game, with its steps by day and its record of every day.
    std::vector<std::string> autoplayDays;
    std::map<int32_t, std::vector<std::string>> steps;
    tool::AutoplayOptions options;
    options.country = "AAA";
    options.difficulty = kDifficulty;
    options.strategy = tool::AutoplayStrategy::Sensible;
    options.seed = kSeed;
    options.maxDays = kDays;
    options.onDate = [&](const PlayerInfo& p) { autoplayDays.push_back(LastDay(p)); };
    options.onStep = [&](int32_t day, const std::string& step) { steps[day].push_back(step); };
    std::string error;
    auto played = tool::PlayAutoplayGame(options, error);
    ASSERT_TRUE(played) << error;
    ASSERT_GT(played->decisionsSwitched, 0) << "the game exercises the decisions";
    ASSERT_GT(played->eventsAnswered, 0) << "and the events";
    ASSERT_EQ(played->eventsShown, played->eventsAnswered) << "the window's popup waits for an answer";
    ASSERT_GE(autoplayDays.size(), 20u);

    // The window's game scene on the same data and seed; advertisements are watched to their end.
    platform::Engine::Reset();
    platform::Random::Seed(kSeed);
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    Prefs().SetInt("difficulty", kDifficulty);
    // A player who has seen the tutorial, as the screen scripts start.
    Prefs().SetString("TutorialRecord", "{\"stepRecords\":[]}");
    platform::AdNetwork::Reset();
    platform::Application::SetDevelopmentBuild(false);
    platform::AdNetwork::Agent().SetPresenter(std::make_shared<platform::HeadlessAdPresenter>(1.0, true));
    app::RegisterGameScene();
    app::SetPendingNewGame(options.country);
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("GameScene"));
    ASSERT_TRUE(StepUntil([&] { return System() && System()->IsLoaded(); }, 400, kPlayFrame));
    auto* clock = TimeController::Instance();
    ASSERT_NE(clock, nullptr);
    clock->PauseWithKey("parity");
    clock->SetTimeScale(4.0f);

    std::vector<std::string> windowDays;
    bool newDay = true; // the steps of day 0 first
    platform::ScopedListener<bool> loaded(System()->OnPlayerInfoLoaded, [&](bool) { ++records; });
    platform::ScopedListener<const KDateTime&> dated(System()->OnDateChanged,
                                                     [&](const KDateTime&)
                                                     {
                                                         windowDays.push_back(
                                                             LastDay(*System()->CurrentPlayerInfo()));
                                                         newDay = true;
                                                     });
    for (int frame = 0; frame < kDays * 40 && windowDays.size() < autoplayDays.size(); ++frame)
    {
        if (newDay)
        {
            newDay = false;
            clock->PauseWithKey("parity");
            const size_t day = windowDays.size();
            if (day > 0)
            {
                ASSERT_EQ(windowDays[day - 1], autoplayDays[day - 1]) << "the records part on day " << day;
            }
            const int32_t recordDay = System()->LastEconomicalInfo().days;
            for (const auto& step : steps[recordDay])
                ASSERT_NO_FATAL_FAILURE(Replay(step)) << "day " << recordDay;
            clock->ResumeWithKey("parity");
        }
        Step(1, kPlayFrame);
    }
    std::string holders;
    for (const auto& key : clock->pauserList)
        holders += key + " ";
    ASSERT_EQ(windowDays.size(), autoplayDays.size()) << "the clock is held by: " << holders;
    for (size_t d = 0; d < windowDays.size(); ++d)
        ASSERT_EQ(windowDays[d], autoplayDays[d]) << "day " << d + 1;
}

} // namespace
