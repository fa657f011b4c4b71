// The map points scene on a copy of the data: spots are loaded, edited, saved into the copy and
// read back; the other countries' lines stay as they were.
#include "support/HeadlessFixture.h"

#include "app/mappoints/MapPointsScene.h"
#include "map/points/CountryMapPoint.h"
#include "map/points/MapPointGenerator.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace
{
namespace fs = std::filesystem;

// Gives a test its own copy of the data. SetUp copies the spot file and two silhouettes into a
// temporary folder and makes it the resource root, so a save lands there. Open runs the scene on
// that copy, Press works its buttons, and Stored reads the file again without going through the
// scene.
class MapPointsSceneTest : public testing_support::HeadlessFixture
{
protected:
    fs::path dir;
    fs::path savedRoot;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        const fs::path source = fs::path(OUTBREAK_TEST_DIR) / "../data";
        // The random suffix keeps test runs that overlap in time out of each other's folder.
        dir = fs::temp_directory_path() / ("mappoints-scene-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "Data/CountrySilhouettes");
        for (const char* file : {"Data/CountryMapPointData.json", "Data/CountrySilhouettes/TUR.json",
                                 "Data/CountrySilhouettes/UGA.json"})
            fs::copy_file(source / file, dir / file);
        // The old root has to be read before SetDataRoot replaces it; TearDown puts it back for
        // later tests in the same process.
        savedRoot = platform::Resources::DataRoot();
        platform::Resources::SetDataRoot(dir);
    }

    void TearDown() override
    {
        HeadlessFixture::TearDown();
        platform::Resources::SetDataRoot(savedRoot);
        // With an error code, remove_all reports a failed cleanup here instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    game::MapPointGenerator* Open(const std::string& country)
    {
        app::RegisterMapPointsScene(country);
        platform::SceneManager::LoadSceneNow("mappoints");
        Step(5);
        return platform::SceneManager::FindFirst<game::MapPointGenerator>();
    }

    void Press(const char* button)
    {
        auto* object = platform::SceneManager::Find(button);
        // A fatal assertion needs a function that returns void, and it leaves Press before the
        // missing object is used.
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<platform::Button>()->Press();
        Step(2);
    }

    // A file that does not load and a country without a record both give an empty list.
    std::vector<platform::Vector2> Stored(const std::string& id)
    {
        auto data = game::LoadCountryMapPointData();
        for (const auto& r : data.value_or(game::CountryMapPointData{}).mapPoints)
            if (r._id == id)
                return r.points;
        return {};
    }
};

TEST_F(MapPointsSceneTest, EditedSpotsAreSavedIntoTheDataFile)
{
    auto before = Stored("TUR");
    ASSERT_FALSE(before.empty());
    auto otherBefore = Stored("UGA");
    auto* generator = Open("TUR");
    ASSERT_NE(generator, nullptr);
    ASSERT_EQ(generator->data.points.size(), before.size());
    EXPECT_NEAR(generator->data.points[0].x, before[0].x, 1e-4f);
    EXPECT_NEAR(generator->data.points[0].y, before[0].y, 1e-4f);

    // Add one at the centre, take the first away, and save.
    generator->PlaceExplosion({0.0f, 0.0f});
    // The file holds ratios while removal takes a local position, so the stored spot is converted
    // with the scene's own sizes.
    auto firstLocal = game::RatioToLocal(before[0], generator->RectSize(), generator->PictureSize());
    ASSERT_TRUE(generator->RemoveExplosionAt(firstLocal));
    Step();
    Press("SaveButton");

    auto after = Stored("TUR");
    // One spot added and one removed leave the count as it was. The new spot is last, and the
    // former second spot is now first.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back().x, 0.0f);
    EXPECT_EQ(after.back().y, 0.0f);
    EXPECT_NEAR(after[0].x, before[1].x, 1e-4f);
    EXPECT_EQ(Stored("UGA").size(), otherBefore.size());

    // Revert brings back what is stored now, not what the scene started with.
    generator->DeleteLastObject();
    Press("RevertButton");
    EXPECT_EQ(generator->data.points.size(), after.size());
}

TEST_F(MapPointsSceneTest, ACountryWithoutSpotsStartsEmptyAndIsAddedOnSave)
{
    // A record is dropped from the copy so that the country has a silhouette but no spots.
    auto text = platform::Resources::ReadFile(dir / "Data/CountryMapPointData.json");
    ASSERT_TRUE(text);
    auto start = text->find("    {\"_id\":\"UGA\"");
    ASSERT_NE(start, std::string::npos);
    // The erase takes the record's line together with its newline, so it relies on the record
    // filling one line.
    text->erase(start, text->find('\n', start) + 1 - start);
    {
        // The unnamed stream is destroyed at the end of the statement, which writes and closes the
        // file before Stored reads it.
        std::ofstream(dir / "Data/CountryMapPointData.json", std::ios::binary) << *text;
    }
    ASSERT_TRUE(Stored("UGA").empty());

    auto* generator = Open("UGA");
    ASSERT_NE(generator, nullptr);
    EXPECT_TRUE(generator->data.points.empty());
    // Right of and below the centre, so the stored ratio must have a positive x and a negative y.
    generator->PlaceExplosion({10.0f, -10.0f});
    Press("SaveButton");
    ASSERT_EQ(Stored("UGA").size(), 1u);
    EXPECT_GT(Stored("UGA")[0].x, 0.0f);
    EXPECT_LT(Stored("UGA")[0].y, 0.0f);
}

} // namespace
