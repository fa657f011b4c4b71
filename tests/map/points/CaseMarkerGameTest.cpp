// The case markers in a game: they follow the player record's latest day through the loaded event.
#include "state/play/GameSceneFixture.h"

#include "map/points/CountryMapPointManager.h"

namespace
{
using game::CountryMapPointManager;

// Puts a marker manager into the game scene and checks how it follows the player info event. A
// raise with true makes it take its rate from the player's record again, and a raise with false
// leaves it as it was. SetUp registers the extended scene before loading it, because the manager
// pointer is filled while the scene is being built.
class CaseMarkerGameTest : public testing_support::GameSceneFixture
{
protected:
    CountryMapPointManager* manager = nullptr;

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        platform::SceneManager::RegisterScene(
            "GameScene",
            [this](platform::Scene& s)
            {
                BuildGameScene(s);
                manager = s.CreateObject("Markers")->AddComponent<CountryMapPointManager>();
                manager->loadPointData = false;
                manager->mapPoints = {{"AAA", "", {{0.0f, 0.0f}}}};
                // Every day has at least zero new cases: always a rate.
                manager->caseExplosionRates = {{-1e30f, 3.0f}};
            });
        LoadGameScene();
    }
};

TEST_F(CaseMarkerGameTest, FollowsTheSelectedCountryAndIgnoresUnloadedEvents)
{
    NewGame("AAA");
    ASSERT_TRUE(manager->selectedCountryMapPoint);
    EXPECT_EQ(manager->selectedCountryMapPoint->_id, "AAA");
    EXPECT_EQ(manager->explosionCountPerSec, 3.0f);

    // The rate table can only give 3, so 7 shows whether the event wrote the rate: it survives the
    // raise with false and is replaced after the raise with true.
    manager->explosionCountPerSec = 7.0f;
    system->OnPlayerInfoLoaded.Raise(false);
    EXPECT_EQ(manager->explosionCountPerSec, 7.0f);
    system->OnPlayerInfoLoaded.Raise(true);
    EXPECT_EQ(manager->explosionCountPerSec, 3.0f);
}

TEST_F(CaseMarkerGameTest, ReenablingKeepsOneListener)
{
    size_t before = system->OnPlayerInfoLoaded.Count();
    manager->SetEnabled(false);
    EXPECT_EQ(system->OnPlayerInfoLoaded.Count(), before - 1);
    // The count goes down by one, back up, down and up again. A listener left behind by disabling,
    // or added twice by enabling, would end above the starting count.
    manager->SetEnabled(true);
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    EXPECT_EQ(system->OnPlayerInfoLoaded.Count(), before);
}

} // namespace
