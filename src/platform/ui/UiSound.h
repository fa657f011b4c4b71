// UiSound: how the toolkit's controls play their sounds without knowing the game's audio. The game's
// audio manager registers itself as the player while it is enabled; without one, controls are silent.
#pragma once

#include <memory>
#include <string>

namespace platform
{

struct AudioClip;

class IUiSoundPlayer
{
public:
    virtual ~IUiSoundPlayer() = default;
    virtual void PlayUiSound(const std::shared_ptr<AudioClip>& clip) = 0;
    virtual void PlayUiSound(const std::string& soundName) = 0;
};

namespace UiSound
{
// The player the controls use from now on (nullptr: none). A player removes itself when it goes.
void SetPlayer(IUiSoundPlayer* player);
IUiSoundPlayer* Player();
// Plays through the registered player; nothing without one, an empty name or a null clip.
void Play(const std::shared_ptr<AudioClip>& clip);
void Play(const std::string& soundName);
} // namespace UiSound

} // namespace platform
