// The case markers as the game scene builds them: they appear on the management screen's silhouette.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "map/points/CountryMapPointManager.h"
#include "platform/SceneManager.h"
#include "screens/management/ManagementPanelController.h"

#include <gtest/gtest.h>

namespace
{

// Starts a new game of TUR, lets it run until the map point manager holds its first circle
// animation, and checks that this marker hangs under the management screen's country map and is
// playing.
class CaseMarkersViewTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        app::RegisterGameScene();
    }
};

TEST_F(CaseMarkersViewTest, MarkersPopUpOnTheSilhouetteOfANewGame)
{
    app::SetPendingNewGame("TUR");
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("GameScene"));
    auto* manager = game::CountryMapPointManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->caseExplosionRates.empty());
    // Markers appear only as the game runs, so the test polls with a limit of 600 (60 * 10). If
    // none appears, the test ends here and front() below is not called on an empty list.
    ASSERT_TRUE(StepUntil([&] { return !manager->circleAnimations.empty(); }, 60 * 10));
    EXPECT_EQ(manager->selectedCountryMapPoint->_id, "TUR");
    EXPECT_GT(manager->explosionCountPerSec, 0.0f);
    auto* screen = game::ManagementPanelController::Instance();
    ASSERT_NE(screen, nullptr);
    auto* marker = manager->circleAnimations.front().get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject()->parent(), screen->countryMap->gameObject());
    EXPECT_TRUE(marker->IsPlaying());
}

} // namespace
