// The answer buttons of the game event panel: their effect and cost lines, when they may be
// pressed, and how a press records the answer, in a headless game scene with the real backend.
#include "state/play/GameSceneFixture.h"
#include "support/NumberText.h"

#include "ads/AdManager.h"
#include "ads/AdManagerSetup.h"
#include "l10n/KText.h"
#include "platform/Application.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/Selectable.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/event/GameEventDecisionButton.h"
#include "sim/StaticStrings.h"
#include "ui/KButton.h"

#include <memory>
#include <string>

using namespace platform;
using namespace game;

namespace
{

// The amount goes into effectCount only. For a percentage effect the caller has to set
// effectPercentage afterwards, as FillsItsLinesAndHidesTheEmptyOnes does with -0.125.
GE_Decision Answer(GE_DecisionCostType cost, float costAmount,
                   GE_DecisionEffectType effect = GE_DecisionEffectType::MONEY, float amount = 10.0f)
{
    GE_Decision d;
    d.title = "${Event_event01_Answer1}";
    d.cost = cost;
    d.costAmount = costAmount;
    d.effect = effect;
    d.effectCount = amount;
    return d;
}

TEST(GameEventDecisionTextsTest, EffectLines)
{
    using E = GE_DecisionEffectType;
    const std::string money(StaticStrings::MONEY_ICON);
    const std::string adm(StaticStrings::ADM_ICON);
    struct Case
    {
        E effect;
        float count;
        float percentage;
        bool buff;
        int32_t days;
        std::string expected;
    };
    // The 3e10 row covers a count beyond the int range. The text must stop at 2,147,483,647, since
    // converting such a float straight to int is undefined in C++.
    const Case cases[] = {
        {E::CASE_INCREMENT_PERCENTAGE, 0, -0.125f, false, 0, "-13% ${General_Case}"},
        {E::CASE_INCREMENT_PERCENTAGE, 0, 0.125f, false, 0, "+13% ${General_Case}"},
        {E::MONEY, 25.9f, 0, true, 3, "+25" + money + "\u00A0(3\u00A0${Days})"},
        {E::MONEY, -25.9f, 0, true, 1, "-25" + money + "\u00A0(1\u00A0${Day})"},
        {E::ADM, 1500.0f, 0, false, 0, "+1,500" + adm},
        {E::CASE_INCREMENT, -12000.0f, 0, false, 0, "-12,000 ${General_Case}"},
        {E::HEALTHCARE_CAPACITY_INCREMENT, 0.4f, 0, false, 0, "0 ${General_Health_Care_Capacity}"},
        {E::HEALTHCARE_CAPACITY_PERCENTAGE, 0, 0.12f, true, 10,
         "+12% ${General_Health_Care_Capacity}\u00A0(10\u00A0${Days})"},
        {E::HEALTCARE_RECOVERY_LEVEL, 1.0f, 0, false, 0, "+1 ${General_Health_Care_Recovery_Level}"},
        {E::VACCINE_RESEARCH_PERCENTAGE, 0, 0.03f, false, 0, "+3% ${General_Vaccine_Research}"},
        // A percentage effect shows its percentage even when a count is set, and the other way round.
        {E::VACCINE_RESEARCH_PERCENTAGE, 50.0f, 0.07f, false, 0, "+7% ${General_Vaccine_Research}"},
        {E::MONEY, 3e10f, 0.5f, false, 0, "+2,147,483,647" + money},
        {E::NONE, 10.0f, 0.1f, true, 3, ""},
    };
    for (const auto& c : cases)
    {
        GE_Decision d;
        d.effect = c.effect;
        d.effectCount = c.count;
        d.effectPercentage = c.percentage;
        d.isEffectBuff = c.buff;
        d.buffDayCount = c.days;
        EXPECT_EQ(testing_support::Invariant(GameEventDecisionButton::EffectText(d)), c.expected)
            << ToString(c.effect) << " " << c.count;
    }
}

TEST(GameEventDecisionTextsTest, CostLines)
{
    using C = GE_DecisionCostType;
    struct Case
    {
        C cost;
        float amount;
        std::string expected;
    };
    const Case cases[] = {
        {C::NONE, 50.0f, ""},
        {C::AD, 50.0f, std::string(StaticStrings::AD_ICON)},
        {C::ADM, 60.9f, "-60" + std::string(StaticStrings::ADM_ICON)},
        {C::MONEY, 3000.0f, "-3,000" + std::string(StaticStrings::MONEY_ICON)},
    };
    for (const auto& c : cases)
    {
        GE_Decision d;
        d.cost = c.cost;
        d.costAmount = c.amount;
        EXPECT_EQ(testing_support::Invariant(GameEventDecisionButton::CostText(d)), c.expected)
            << ToString(c.cost);
    }
}

// Drives single answer buttons against the real backend and a headless ad presenter. MakeButton
// builds a button, Press clicks it, and Records and ended show what came of it: how many answers
// were stored and how often the end action ran.
class GameEventDecisionButtonTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // The ad network is shared by the whole process, so whatever an earlier test left in it is
        // dropped before this test sets its own presenter.
        AdNetwork::Reset();
        // The development flag is global as well; it is kept here so that TearDown can put it back
        // for the tests that follow.
        wasDevelopment = Application::isDevelopmentBuild();
        Application::SetDevelopmentBuild(false);
        // The fixture shares the presenter with the network, so a test can decide through
        // watchToEnd how a video ends and count the videos in fullScreenShown.
        presenter = std::make_shared<HeadlessAdPresenter>(1.0, true);
        AdNetwork::Agent().SetPresenter(presenter);
        // The economical panel's screen side: a money answer follows its record.
        platform::SceneManager::RegisterScene(
            "GameScene",
            [this](platform::Scene& s)
            {
                BuildGameScene(s);
                s.CreateObject("EconomicalPanelController")->AddComponent<EconomicalPanelController>();
            });
        LoadGameScene();
        NewGame();
        Step(2);
    }

    void TearDown() override
    {
        // The scene goes down first and the network is reset after it, so the objects that use ads
        // are not left running on a network that has already been cleared.
        GameSceneFixture::TearDown();
        AdNetwork::Reset();
        Application::SetDevelopmentBuild(wasDevelopment);
    }

    // The persistent ad manager with the mediation module over the local network.
    AdManager* StartAds()
    {
        // On return the manager exists but its first rewarded video is still loading. A test that
        // needs the video has to wait for the button with StepUntil.
        AdManager* manager = CreateAdManagerObject(std::make_shared<AdModuleData>());
        Step();
        return manager;
    }

    // An answer button as the panel builds it: a KButton with title, effect and cost lines.
    GameEventDecisionButton* MakeButton(const GE_Decision& decision, const std::string& evId = "event01")
    {
        GameObject* o = SceneManager::Instantiate(
            [](GameObject& root)
            {
                root.AddComponent<RectTransform>();
                root.AddComponent<CanvasGroup>();
                root.AddComponent<Image>();
                root.AddComponent<Button>();
                root.AddComponent<KelmGames::UI::KButton>()->ClickSound = "";
                auto* b = root.AddComponent<GameEventDecisionButton>();
                b->title = root.AddChild("Title")->AddComponent<KText>();
                // Effect and cost each sit in a row object of their own, because the button hides
                // the parent row together with an empty line.
                b->effect = root.AddChild("EffectRow")->AddChild("Effect")->AddComponent<KText>();
                b->cost = root.AddChild("CostRow")->AddChild("Cost")->AddComponent<KText>();
            },
            nullptr, "Answer");
        auto* b = o->GetComponent<GameEventDecisionButton>();
        // The button is filled the way the tests use it: the answer first, then the event id under
        // which a press is stored, then the end action. That action captures this fixture, so a
        // button must not be pressed after the fixture is gone.
        b->Model(decision);
        b->evId = evId;
        b->SetEndAction([this] { ++ended; });
        return b;
    }

    // Goes straight to the platform Button without asking IsInteractable, so the tests can press
    // twice or press a disabled answer and see what the button makes of it.
    void Press(GameEventDecisionButton* b) { b->gameObject()->GetComponent<Button>()->Press(); }

    // Counts every entry with the id and does not stop at the first, so an answer stored twice
    // shows up as 2.
    int Records(const std::string& id) const
    {
        int n = 0;
        for (const auto& r : Record().gameEventHistory)
            n += r.geId == id ? 1 : 0;
        return n;
    }

    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    std::shared_ptr<HeadlessAdPresenter> presenter;
    bool wasDevelopment = false;
    int ended = 0;
};

TEST_F(GameEventDecisionButtonTest, FillsItsLinesAndHidesTheEmptyOnes)
{
    GE_Decision d = Answer(GE_DecisionCostType::ADM, 60.0f, GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE);
    d.effectPercentage = -0.125f;
    auto* b = MakeButton(d);
    EXPECT_EQ(b->title->orjinalData, "${Event_event01_Answer1}");
    EXPECT_EQ(testing_support::Invariant(b->effect->orjinalData), "-13% ${General_Case}");
    EXPECT_EQ(testing_support::Invariant(b->cost->orjinalData), "-60" + std::string(StaticStrings::ADM_ICON));
    EXPECT_TRUE(b->effect->gameObject()->parent()->activeSelf());
    EXPECT_TRUE(b->cost->gameObject()->parent()->activeSelf());
    // In these tests the sound follows the cost type: adm gives this one, and a free answer, money
    // and an ad each have their own. Changing only the effect does not change it.
    EXPECT_EQ(b->sound, "UpdateNegativeApproval");

    // Refilled with a free answer without effect: both lines go, and come back with the next model.
    b->Model(Answer(GE_DecisionCostType::NONE, 0.0f, GE_DecisionEffectType::NONE));
    EXPECT_FALSE(b->effect->gameObject()->activeSelf());
    EXPECT_FALSE(b->effect->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(b->cost->gameObject()->parent()->activeSelf());
    EXPECT_EQ(b->sound, "UpdatePositiveRefusal");
    b->Model(d);
    // Checked through the hierarchy, which is true only if the line and its row are both active
    // again.
    EXPECT_TRUE(b->effect->gameObject()->activeInHierarchy());
    EXPECT_TRUE(b->cost->gameObject()->activeInHierarchy());
}

// Only money blocks an answer for lack of funds. The bound is inclusive: with 250.5 in the purse a
// cost of 250.5 can be pressed and 251.5 cannot. An adm cost a million above the stock stays
// enabled.
TEST_F(GameEventDecisionButtonTest, MoneyAnswersNeedTheMoneyAdmAndFreeAnswersAlwaysWork)
{
    Do(system->AddMoney(250.5f));
    Step(2);
    const float money = system->LastEconomicalInfo().totalMoney;
    // Also pins that a new game starts without money, and 250.5 is exact as a float, so the
    // comparison with the cost in the first row has no rounding in it.
    ASSERT_EQ(money, 250.5f);
    const float adm = system->LastAdmInfo().admValue;
    struct Case
    {
        GE_DecisionCostType cost;
        float amount;
        bool enabled;
        std::string sound;
    };
    const Case cases[] = {
        {GE_DecisionCostType::MONEY, money, true, "UpdateNegativeRefusal"},
        {GE_DecisionCostType::MONEY, money + 1.0f, false, "UpdateNegativeRefusal"},
        {GE_DecisionCostType::ADM, adm + 1000000.0f, true, "UpdateNegativeApproval"},
        {GE_DecisionCostType::NONE, 0.0f, true, "UpdatePositiveRefusal"},
    };
    for (const auto& c : cases)
    {
        auto* b = MakeButton(Answer(c.cost, c.amount));
        EXPECT_EQ(b->IsInteractable(), c.enabled) << ToString(c.cost) << " " << c.amount;
        EXPECT_EQ(b->sound, c.sound) << ToString(c.cost);
    }
}

// The button is built once and never refilled, so it has to react to new records by itself. It
// costs 500 more than the purse holds: adding exactly 500 enables it, and taking 1 away disables
// it again.
TEST_F(GameEventDecisionButtonTest, AMoneyAnswerFollowsThePurseWhileOpen)
{
    const float money = system->LastEconomicalInfo().totalMoney;
    auto* b = MakeButton(Answer(GE_DecisionCostType::MONEY, money + 500.0f));
    EXPECT_FALSE(b->IsInteractable());
    Do(system->AddMoney(500.0f));
    Step(2);
    EXPECT_TRUE(b->IsInteractable());
    Do(system->AddMoney(-1.0f));
    Step(2);
    EXPECT_FALSE(b->IsInteractable());
}

TEST_F(GameEventDecisionButtonTest, AnAdvertisementAnswerFollowsTheRewardedAvailability)
{
    // Without an ad manager it can never be paid.
    auto* alone = MakeButton(Answer(GE_DecisionCostType::AD, 0.0f));
    EXPECT_FALSE(alone->IsInteractable());
    Press(alone);
    Step(2);
    EXPECT_EQ(Records("event01"), 0);

    StartAds();
    auto* b = MakeButton(Answer(GE_DecisionCostType::AD, 0.0f));
    auto* adm = MakeButton(Answer(GE_DecisionCostType::ADM, 5.0f));
    EXPECT_FALSE(b->IsInteractable()); // the first video is still loading
    EXPECT_EQ(b->sound, "UpdatePositiveApproval");
    ASSERT_TRUE(StepUntil([&] { return b->IsInteractable(); }, 600));
    EXPECT_TRUE(AdManager::Instance()->IsRewardedReady());
    // The signal is raised by hand, without touching the loaded video, so the button must follow
    // the signal itself.
    AdManager::Instance()->OnRewardedVideoAvailabilityChanged.Raise(false);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_TRUE(adm->IsInteractable()); // other answers ignore the signal
    AdManager::Instance()->OnRewardedVideoAvailabilityChanged.Raise(true);
    EXPECT_TRUE(b->IsInteractable());
}

// Two presses come before any frame has run and a third after the record was stored; together they
// may leave one record, one payment of 5 adm and one end action.
TEST_F(GameEventDecisionButtonTest, APressRecordsTheAnswerOnceAndRunsTheEndAction)
{
    GE_Decision d = Answer(GE_DecisionCostType::ADM, 5.0f, GE_DecisionEffectType::MONEY, 100.0f);
    auto* b = MakeButton(d, "event07");
    const float admBefore = system->LastAdmInfo().admValue;
    // Read before the press, because the record must carry the date on which the answer was given,
    // whatever frames run afterwards.
    const KDateTime date = system->Date();
    Press(b);
    Press(b);
    // Checked before the first Step: the end action runs within the press and does not wait for
    // the backend to store the answer.
    EXPECT_EQ(ended, 1);
    Step(5);
    Press(b);
    Step(5);
    ASSERT_EQ(Records("event07"), 1);
    const GE_Record& r = Record().gameEventHistory.back();
    EXPECT_EQ(r.selectedDecision, d);
    EXPECT_EQ(r.date, date);
    EXPECT_EQ(system->LastAdmInfo().admValue, admBefore - 5.0f);
    EXPECT_EQ(ended, 1);
}

TEST_F(GameEventDecisionButtonTest, AnswersOfOnePanelRecordOnlyTheFirstPressed)
{
    auto answered = std::make_shared<bool>(false);
    auto* first = MakeButton(Answer(GE_DecisionCostType::NONE, 0.0f), "event02");
    auto* second = MakeButton(Answer(GE_DecisionCostType::ADM, 5.0f), "event02");
    // The two buttons know of each other only through this shared flag. The first press sets it,
    // and the second button, though enabled and never pressed before, then stores nothing and does
    // not run the end action.
    first->answered = second->answered = answered;
    Press(first);
    Press(second);
    Step(5);
    EXPECT_EQ(Records("event02"), 1);
    EXPECT_TRUE(*answered);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Record().gameEventHistory.back().selectedDecision.cost, GE_DecisionCostType::NONE);
}

// isClicked holds the button while a video runs and must be released when the video ends unpaid,
// or the player could never answer. The effect is booked only with the second video, so the money
// rises by 250 once.
TEST_F(GameEventDecisionButtonTest, AFailedRewardedVideoLetsThePlayerPressAgain)
{
    StartAds();
    auto* b =
        MakeButton(Answer(GE_DecisionCostType::AD, 0.0f, GE_DecisionEffectType::MONEY, 250.0f), "event05");
    ASSERT_TRUE(StepUntil([&] { return b->IsInteractable(); }, 600));
    const float moneyBefore = system->LastEconomicalInfo().totalMoney;

    // The player closes the video before it pays: nothing is recorded.
    presenter->watchToEnd = false;
    Press(b);
    EXPECT_TRUE(b->isClicked);
    Press(b); // ignored while the video runs
    ASSERT_TRUE(StepUntil([&] { return !b->isClicked; }, 600));
    // Still one video, so the second press did not open another on top of it.
    EXPECT_EQ(presenter->fullScreenShown, 1);
    EXPECT_EQ(Records("event05"), 0);
    EXPECT_EQ(ended, 0);

    // The next video is watched to the end: the answer is recorded once.
    presenter->watchToEnd = true;
    // After a video the next one has to load, so the test waits for the button and the manager to
    // be ready before it presses again.
    ASSERT_TRUE(
        StepUntil([&] { return b->IsInteractable() && AdManager::Instance()->IsRewardedReady(); }, 600));
    Press(b);
    ASSERT_TRUE(StepUntil([&] { return ended == 1; }, 600));
    Step(5);
    EXPECT_EQ(presenter->fullScreenShown, 2);
    EXPECT_EQ(Records("event05"), 1);
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney, moneyBefore + 250.0f);
}

// With the player cleared there is no record to write to. The press must still run the end action,
// so that the panel can close, and report the lost answer as an error in the log.
TEST_F(GameEventDecisionButtonTest, WithoutAGameTheAnswerClosesWithoutARecord)
{
    auto* b = MakeButton(Answer(GE_DecisionCostType::NONE, 0.0f));
    Do(system->ClearPlayer());
    Step(2);
    // Created just before the press, so that the message it finds comes from the press and not
    // from the setup or the clearing.
    LogCapture log;
    Press(b);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not recorded"));
}

} // namespace
