/*
 * Hands sound requests to the one registered player, held as a plain pointer that is not owned
 * here, so it must be replaced before the player is destroyed.
 */
#include "platform/ui/UiSound.h"

namespace platform::UiSound
{

namespace
{
IUiSoundPlayer*& Current()
{
    static IUiSoundPlayer* player = nullptr;
    return player;
}
} // namespace

void SetPlayer(IUiSoundPlayer* player)
{
    Current() = player;
}

IUiSoundPlayer* Player()
{
    return Current();
}

void Play(const std::shared_ptr<AudioClip>& clip)
{
    if (clip && Current())
        Current()->PlayUiSound(clip);
}

void Play(const std::string& soundName)
{
    if (!soundName.empty() && Current())
        Current()->PlayUiSound(soundName);
}

} // namespace platform::UiSound
