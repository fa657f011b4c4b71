// AdModuleData: the app keys an ad module hands to its network.
#pragma once

#include <string>

namespace game
{

struct AdModuleData
{
    // The app key of the local advertisement network for this game.
    static constexpr const char* kDefaultAppID = "outbreak-governor-local";

    std::string AndroidAppID = kDefaultAppID;
    std::string IOSAppID; // kept with the data; not read

    const std::string& GetAppID() const { return AndroidAppID; }
};

} // namespace game
