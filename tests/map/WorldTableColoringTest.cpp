// The world case table colours the real map: every record tints each roster country's shape with
// the colour of its case count on the real colour scale.
#include "state/play/GameSceneFixture.h"

#include "map/CountrySvg.h"
#include "map/CountrySvgManager.h"
#include "map/WorldMapColorManager.h"
#include "platform/ui/RectTransform.h"

using namespace platform;
using namespace game;

namespace
{

// Runs a game with a small map and checks that the shapes' colours agree with the rows of the case
// table. LoadWithMap builds three country shapes and a three-step scale on top of the game scene,
// NewGame and StepDays then produce the records, and the test compares the two sides. The map is
// loaded before the game starts, so the shapes are in place when the first record arrives.
const Color kNone = Color::Hex(0xDDDDDD);
const Color kFew = Color::Hex(0xFFEE00);
const Color kMany = Color::Hex(0xAA0000);

class WorldTableColoringTest : public testing_support::GameSceneFixture
{
protected:
    // Null until LoadWithMap has run.
    CountrySvgManager* map = nullptr;

    void LoadWithMap()
    {
        LoadGameScene();
        GameObject* frame = SceneManager::Instantiate(
            [](GameObject& f)
            {
                f.AddComponent<RectTransform>();
                f.AddComponent<CountrySvgManager>();
                f.AddComponent<WorldMapColorManager>()->worldMapColorToCaseValuePairList = {
                    {0, kNone, "0"}, {1, kFew, "1+"}, {1000000, kMany, "1M+"}};
            },
            nullptr, "WorldMap");
        map = frame->GetComponent<CountrySvgManager>();
        // The shapes are created after their parent frame, so the map manager already exists when
        // a CountrySvg appears below it.
        for (const char* id : {"AAA", "BBB", "CCC"})
            SceneManager::Instantiate(
                [id](GameObject& o)
                {
                    o.AddComponent<RectTransform>();
                    o.AddComponent<VectorImage>()->SetShapes({{{{{0, 0}, {1, 0}, {1, 1}}}, Color::White()}});
                    o.AddComponent<CountrySvg>()->countryId = id;
                },
                frame, id);
    }
};

TEST_F(WorldTableColoringTest, EachRecordTintsEveryCountryByItsCasesOfTheDay)
{
    LoadWithMap();
    ASSERT_EQ(map->countryImagePair.size(), 3u);
    NewGame();
    StepDays(2);
    for (const auto& row : list->Rows())
    {
        // The colour is worked out here without asking the manager, testing the highest step
        // first: 1000000 cases give kMany, 999999 give kFew and 0 gives kNone.
        Color expected = kNone;
        if (row.caseInfo.totalCaseCount >= 1000000)
            expected = kMany;
        else if (row.caseInfo.totalCaseCount >= 1)
            expected = kFew;
        EXPECT_EQ(map->Shape(row.country._id)->color, expected) << row.country._id;
    }
    EXPECT_EQ(map->Shape("CCC")->color, kNone) << "its epidemic has not started";
    // Without this the loop would also pass if no case had ever been counted.
    EXPECT_NE(map->Shape("AAA")->color, kNone);
}

} // namespace
