/*
 * Passes the saved game's text through a preference slot, whose result tells the caller whether a
 * write was taken, and writes the stored game's marker separately.
 */
#include "state/PreferenceSaveLoadUtils.h"

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "state/DebugLogging.h"

namespace game
{

bool PreferenceSaveLoadUtils::Save(std::string data)
{
    if (IsDebugLogging())
        platform::Log::Info("PlayerPreferenceSaveLoadSystem Save: {}", data);
    // Moved only after logging, which still needs the text.
    return slot.Save(std::move(data));
}

std::string PreferenceSaveLoadUtils::Load()
{
    // No value becomes empty text, which ReadStoredGame takes as no game, not as an invalid one.
    std::string data = slot.Read().value_or(std::string());
    if (IsDebugLogging())
        platform::Log::Info("PlayerPreferenceSaveLoadSystem Load: {}", data);
    return data;
}

void PreferenceSaveLoadUtils::Reject(std::string why)
{
    slot.Reject(std::move(why));
}

bool PreferenceSaveLoadUtils::Replace(std::string data)
{
    if (IsDebugLogging())
        platform::Log::Info("PlayerPreferenceSaveLoadSystem Save: {}", data);
    return slot.Replace(std::move(data));
}

void PreferenceSaveLoadUtils::NoteStored(const TextFingerprint& text, const StoredGameFacts& facts)
{
    WriteStoredGameMarker(text, facts);
}

bool PreferenceSaveLoadUtils::ClearStoredGame()
{
    // Being static, this has no component slot to use; Replace needs no earlier Load, unlike Save.
    platform::PreferenceSlot stored{std::string(KEY)};
    if (!stored.Replace(std::string()))
        return false;
    // Written only once the empty text is stored, so a failed clear leaves the old marker with the
    // old game.
    WriteStoredGameMarker(FingerprintOf({}), StoredGameFacts{});
    return true;
}

} // namespace game
