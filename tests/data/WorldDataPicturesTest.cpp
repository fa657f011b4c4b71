// The world's pictures are what the image loader expects: every flag a PNG 250 px wide (Nepal's is
// taller than wide), every icon a 24 x 24 SVG of plain shapes with a white stroke, so it can be tinted.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

// Nothing here decodes a picture: files are read whole as bytes and checked at fixed PNG header
// offsets or by text and regex searches. The flag test takes its paths from CountryFlagData.json,
// so it sees just the flags that table lists, whereas the icon test walks the icons directory
// itself. Both get their bytes through ReadBytes.
const fs::path kDataDir = OUTBREAK_SOURCE_DATA_DIR;
const fs::path kAssetDir = OUTBREAK_SOURCE_ASSET_DIR;

// A file that cannot be opened comes back as an empty string, not an error, so callers notice it
// through a size check or, for JSON, a parse exception.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Shifts four bytes in, most significant first: 00 00 00 FA gives 250. The cast to unsigned char
// keeps a byte above 7F from being sign-extended, and the caller must make sure that four bytes
// exist from at.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(WorldDataPicturesTest, EveryFlagIsA250PixelPng)
{
    const auto flags = nlohmann::json::parse(ReadBytes(kDataDir / "Data/CountryFlagData.json")).at("flags");
    ASSERT_FALSE(flags.empty());
    for (const auto& record : flags)
    {
        const auto path = record.at("flag").get<std::string>();
        const std::string bytes = ReadBytes(kAssetDir / path);
        // The 8-byte signature plus the 25-byte IHDR chunk make 33, which keeps the fixed offsets
        // below in range.
        ASSERT_GE(bytes.size(), 33u) << path;
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << path;
        EXPECT_EQ(bytes.substr(12, 4), "IHDR") << path;
        EXPECT_EQ(BigEndian(bytes, 16), 250u) << path;
        const auto height = BigEndian(bytes, 20);
        EXPECT_TRUE(height >= 80 && height <= 320) << path << ": height " << height;
    }
}

TEST(WorldDataPicturesTest, EveryIconIsAPlainWhiteSvg)
{
    const std::set<std::string> plainShapes = {"svg",  "path", "circle",   "ellipse",
                                               "rect", "line", "polyline", "polygon"};
    // A letter must follow the bracket directly, so closing tags, comments and the XML declaration
    // are not matched.
    const std::regex element(R"(<([a-zA-Z]+)[\s/>])");
    int icons = 0;
    for (const auto& entry : fs::directory_iterator(kAssetDir / "icons"))
    {
        if (entry.path().extension() != ".svg")
            continue;
        ++icons;
        const std::string text = ReadBytes(entry.path());
        EXPECT_NE(text.find("width=\"24\""), std::string::npos) << entry.path();
        EXPECT_NE(text.find("height=\"24\""), std::string::npos) << entry.path();
        EXPECT_NE(text.find("stroke=\"#ffffff\""), std::string::npos) << entry.path();
        EXPECT_EQ(text.find("currentColor"), std::string::npos) << entry.path() << " cannot be tinted";
        int shapes = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator();
             ++it)
        {
            const std::string name = (*it)[1].str();
            EXPECT_EQ(plainShapes.count(name), 1u) << entry.path() << ": <" << name << ">";
            // Adds 0 for the svg root, so a file holding just the root counts as empty.
            shapes += name != "svg";
        }
        EXPECT_GT(shapes, 0) << entry.path() << " draws nothing";
    }
    // The sprites named by the inline icon tags are all there.
    for (const char* sprite : {"Rome", "Money", "health_icon", "RightArrow", "elder_icon", "adult_icon",
                               "child_icon", "AD_Icon", "icon_world"})
        EXPECT_TRUE(fs::exists(kAssetDir / "icons" / (std::string(sprite) + ".svg"))) << sprite;
    EXPECT_GE(icons, 9);
}

} // namespace
