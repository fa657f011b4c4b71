// The management screen's time of day and coin burst on the real game scene: the look follows the day
// clock, the palette follows the game's difficulty at each loaded record (DOOMSDAY has its own), and
// money gained by an exchange bursts coins while the day's own income does not.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "clock/TimeController.h"
#include "map/day/DayController.h"
#include "map/day/Daylight.h"
#include "platform/SceneManager.h"
#include "screens/management/MoneyGainBurst.h"
#include "state/GameOptions.h"
#include "state/PlayerInfoSystem.h"

#include <gtest/gtest.h>

namespace
{

class DayCycleViewTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        app::RegisterGameScene();
    }
    game::PlayerInfoSystem* System() { return game::PlayerInfoSystem::Instance(); }
    game::DayController* Day()
    {
        auto* o = platform::SceneManager::Find("MainCanvas/ManagementScreen/DayCycle");
        return o ? o->GetComponent<game::DayController>() : nullptr;
    }
    game::Daylight* Sky()
    {
        auto* o = platform::SceneManager::Find("MainCanvas/ManagementScreen/DayCycle/Sky");
        return o ? o->GetComponent<game::Daylight>() : nullptr;
    }
    void Await(platform::Task<> task)
    {
        bool done = false;
        task.Then([&](const auto&) { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }, 300));
    }
    // A new game of Türkiye at this difficulty.
    void NewGame(int difficulty)
    {
        Prefs().SetInt("difficulty", difficulty);
        if (System()->IsLoaded())
            Await(System()->ClearPlayer());
        Await(System()->CreateNewPlayerInfo("TUR"));
    }
};

TEST_F(DayCycleViewTest, ThePaletteFollowsTheDifficultyAndTheLookTheClock)
{
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("GameScene"));
    ASSERT_TRUE(StepUntil([&] { return System() && game::TimeController::Instance(); }, 300));
    ASSERT_NE(Day(), nullptr);
    ASSERT_NE(Sky(), nullptr);
    NewGame(3); // INSANE
    EXPECT_EQ(Day()->Key(), "DEFAULT");
    EXPECT_EQ(Sky()->key, "DEFAULT");
    NewGame(4);
    EXPECT_EQ(Day()->Key(), "DOOMSDAY");
    EXPECT_EQ(Sky()->key, "DOOMSDAY");
    NewGame(0);
    EXPECT_EQ(Sky()->key, "DEFAULT");

    auto* clock = game::TimeController::Instance();
    Step(60);
    EXPECT_NEAR(Day()->Value(), clock->NormalizedTime(), 0.02f);
    EXPECT_GT(Day()->Value(), 0.0f);
}

TEST_F(DayCycleViewTest, MoneyGainedByAnExchangeBurstsCoinsButTheDaysIncomeDoesNot)
{
    app::SetPendingNewGame("TUR");
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("GameScene"));
    ASSERT_TRUE(StepUntil([&] { return System() && System()->IsLoaded(); }, 3000));
    auto* burstObject = platform::SceneManager::Find("MainCanvas/CoinBurstLayer/CoinBurst");
    ASSERT_NE(burstObject, nullptr);
    auto* burst = burstObject->GetComponent<game::MoneyGainBurst>();
    ASSERT_NE(burst, nullptr);
    Await(System()->AddAdm(1000));
    Await(System()->GoNextDay());
    EXPECT_EQ(burst->bursts, 0);
    Await(System()->Exchange(-150, 1000));
    EXPECT_EQ(burst->bursts, 1);
    // Money spent is no gain.
    Await(System()->Exchange(100, -1500));
    EXPECT_EQ(burst->bursts, 1);

    auto* options = game::GameOptionsManager::Instance();
    ASSERT_NE(options, nullptr);
    game::GameOptions still = options->Options();
    still.reducedMotion = true;
    options->SetOptions(still);
    Await(System()->Exchange(-150, 1000));
    EXPECT_EQ(burst->bursts, 1);
}

} // namespace
