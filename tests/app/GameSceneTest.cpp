// The game scene as the game builds it: it loads the whole roster, starts a pending new game,
// saves it when the scene is left, and the next visit continues it.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "platform/SceneManager.h"
#include "state/PlayerInfo.h"
#include "state/PlayerInfoSystem.h"
#include "state/world/WorldStatPanelController.h"

#include <gtest/gtest.h>

namespace
{

class GameSceneTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        app::RegisterGameScene();
        platform::SceneManager::RegisterScene("Empty", [](platform::Scene&) {});
    }

    const game::PlayerInfo* Record() const
    {
        auto* system = game::PlayerInfoSystem::Instance();
        return system ? system->CurrentPlayerInfo() : nullptr;
    }
};

TEST_F(GameSceneTest, PendingNewGameStartsAndContinuesAfterReload)
{
    app::SetPendingNewGame("TUR");
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("GameScene"));
    ASSERT_TRUE(StepUntil([&] { return Record() != nullptr; }, 3000));
    EXPECT_EQ(Record()->selectedCountryId, "TUR");
    auto* world = game::WorldStatPanelController::Instance();
    ASSERT_NE(world, nullptr);
    EXPECT_GT(world->countryNames.size(), 100u);

    // Leaving the scene saves; the next visit (no pending game) loads the same game.
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("Empty"));
    Step(2);
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("GameScene"));
    ASSERT_TRUE(StepUntil([&] { return Record() != nullptr; }, 3000));
    EXPECT_EQ(Record()->selectedCountryId, "TUR");
}

} // namespace
