/*
 * Maps names to sprites in one static table shared by the whole process. Find answers from the
 * table first and otherwise probes the icons folder, storing the outcome; a later Register
 * overrides a stored miss, and Clear makes the next Find look on disk again.
 */
#include "platform/text/SpriteTable.h"

#include "platform/Resources.h"

#include <map>

namespace platform
{
namespace
{
std::map<std::string, SpritePtr>& Table()
{
    static std::map<std::string, SpritePtr> t;
    return t;
}
} // namespace

void SpriteTable::Register(const std::string& name, SpritePtr sprite)
{
    Table()[name] = std::move(sprite);
}

SpritePtr SpriteTable::Find(const std::string& name)
{
    auto& t = Table();
    if (auto it = t.find(name); it != t.end())
        return it->second;
    SpritePtr sprite;
    for (const char* ext : {".png", ".svg"})
    {
        auto file = Resources::AssetRoot() / "icons" / (name + ext);
        // With an error code, exists reports false instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(file, ec))
        {
            sprite = std::make_shared<Sprite>();
            sprite->name = name;
            sprite->file = file;
            break;
        }
    }
    t[name] = sprite; // remembered, also when missing, so a missing icon is looked up once
    return sprite;
}

void SpriteTable::Clear()
{
    Table().clear();
}

} // namespace platform
