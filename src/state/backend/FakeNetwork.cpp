/*
 * Keeps one player record in memory and moves it between the storage component, a freshly built
 * game and the neighbouring days. The task-returning operations hand their bodies to Run, so each
 * body executes from a timer in a later frame and reports trouble by throwing, which fails its
 * task. Load and Save work synchronously and are also called from those bodies and from the
 * lifecycle hooks. A record is swapped through Replace, which restarts the ledger along with it.
 * Saving depends on what came before: a new or cleared game sets replaceOnSave and may overwrite
 * the stored text, otherwise the storage must first have read its game.
 */
#include "state/backend/FakeNetwork.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "sim/CountryExtensions.h"
#include "sim/EconomyRules.h"
#include "state/DayStep.h"
#include "state/GameOptions.h"
#include "state/ISaveLoad.h"
#include "state/PlayerInfo.h"
#include "state/PlayerInfoSystem.h"
#include "state/SaveFormat.h"
#include "state/StoredGameCheck.h"
#include "state/rules/EconomicalRules.h"
#include "state/world/WorldStatPanelController.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game
{

namespace
{
// The difficulty chosen in the menu (the "difficulty" preference); EASY for a value that names none.
GameDifficulty StoredGameDifficulty()
{
    int32_t stored = platform::PreferenceStore::Current().GetInt("difficulty", 0);
    return EnumFromInt<GameDifficulty>(stored).value_or(GameDifficulty::EASY);
}

// Whether a country id is one of the roster's; no check without a loaded roster.
std::function<bool(const std::string&)> RosterLookup()
{
    // An empty function tells the stored-game check that no roster is at hand. The lambda keeps
    // the raw table pointer, so it must be used while the controller lives; Load passes it
    // straight to the check.
    auto* table = WorldStatPanelController::Instance();
    if (!table || !table->IsCountriesLoaded())
        return {};
    return [table](const std::string& id)
    {
        for (const auto& c : table->countries)
            if (c._id == id)
                return true;
        return false;
    };
}

// Turns an empty result into an exception, so that the surrounding operation fails its task and
// names the country. The record is a by-value parameter and can be moved out.
CountryCaseInfo Require(std::optional<CountryCaseInfo> record, const std::string& countryId, const char* what)
{
    if (!record)
        throw std::runtime_error(std::string(what) + " failed for country " + countryId);
    return std::move(*record);
}
} // namespace

void FakeNetwork::Awake()
{
    // The result is dropped on purpose: the call fills saveLoad.
    Storage();
}

ISaveLoad* FakeNetwork::Storage()
{
    // A storage that is already set wins. A lookup that finds nothing leaves the pointer null and
    // is tried again on the next call, so callers must test the result.
    if (!saveLoad && gameObject())
        saveLoad = gameObject()->GetComponent<ISaveLoad>();
    return saveLoad;
}

void FakeNetwork::OnDisable()
{
    SaveOnLifecycle();
}

void FakeNetwork::OnApplicationPause(bool pause)
{
    // Only entering the pause saves; the call with false, on resuming, does nothing.
    if (pause)
        SaveOnLifecycle();
}

void FakeNetwork::OnApplicationQuit()
{
    SaveOnLifecycle();
}

void FakeNetwork::SaveOnLifecycle()
{
    // A missing storage component does not count as a refusal here: it falls through to Save,
    // which returns false and leads to the warning.
    ISaveLoad* storage = Storage();
    // Before the stored game was read, or while it is kept, nothing of the player's is in memory
    // to store: the storage keeps what it holds (and says so once).
    if (storage && !replaceOnSave && !storage->CanSave())
    {
        // Before the read this is the ordinary start (a pause while loading); the storage warns
        // itself about a game it keeps.
        if (!refusalLogged)
            platform::Log::Info(
                "FakeNetwork: not saving, the stored game has not been read or is kept as it is");
        // Limits the message to one until the next Load resets the flag.
        refusalLogged = true;
        return;
    }
    // Passing lastLoaded itself makes Save see an unchanged pointer and keep the ledger. After a
    // clear it is empty, and Save stores the empty text.
    if (!Save(lastLoaded))
        platform::Log::Warning("FakeNetwork Saving failed playerInfo");
}

void FakeNetwork::CountDayForAutosave()
{
    // With an interval of 3, the first two days only count and the third saves, where Save resets
    // the counter. If that save fails the counter stays at 3 and the next day tries again. An
    // interval of zero or less turns the autosave off, though days are still counted.
    ++daysSinceSave;
    int32_t every = GameOptionsManager::Current().autosaveDays;
    if (every > 0 && daysSinceSave >= every)
        SaveOnLifecycle();
}

PlayerInfo& FakeNetwork::Current(const char* operation)
{
    // The exception is meant for the body of an operation, where it becomes the error of the task.
    // The returned reference holds only until lastLoaded is replaced.
    if (!lastLoaded)
        throw std::runtime_error(std::string("FakeNetwork ") + operation + ": there is no game");
    return *lastLoaded;
}

void FakeNetwork::Replace(PlayerInfoPtr record, int32_t completeFrom)
{
    // Ledger entries carry day indexes into the record's economical history, so entries of the
    // previous record would be attributed to wrong days if they were kept.
    lastLoaded = std::move(record);
    ledger.Clear();
    ledger.completeFrom = completeFrom;
}

void FakeNetwork::Note(LedgerCause cause, LedgerFigure figure, float amount, const std::string& refId)
{
    // The day of an entry is the index of the last economical record: with five records it is 4.
    // An empty history would give -1, hence the early return. Amounts are signed, and callers pass
    // costs as negative numbers.
    if (amount == 0.0f || !lastLoaded || lastLoaded->economicalInfoHistory.empty())
        return;
    ledger.Add(
        {static_cast<int32_t>(lastLoaded->economicalInfoHistory.size()) - 1, cause, figure, amount, refId});
}

PlayerInfoPtr FakeNetwork::Load()
{
    ISaveLoad* storage = Storage();
    if (!storage)
        throw std::runtime_error("FakeNetwork Load: no storage component");
    std::string text = storage->Load();
    // Reset before the outcome is known, so a load that fails further down also withdraws the
    // permission to overwrite the stored game.
    replaceOnSave = false;
    refusalLogged = false;
    // The stored value could not be read at all (a damaged or locked store): it is kept.
    if (!storage->CanSave())
        throw std::runtime_error(
            "FakeNetwork Load: the stored game could not be read from the preference store");
    StoredGameCheck check = CheckStoredGame(text, RosterLookup());
    switch (check.kind)
    {
    case StoredGameCheck::Kind::NoGame:
        return nullptr;
    case StoredGameCheck::Kind::Kept:
        // The stored text is left as it is, and no save replaces it until the player chooses to.
        storage->Reject(check.technical);
        throw std::runtime_error(std::string("FakeNetwork Load: the stored game cannot be continued (") +
                                 ToString(check.problem) + "): " + check.technical);
    case StoredGameCheck::Kind::Playable:
        break;
    }
    // The actions of the loaded day before it was stored are not known.
    auto loaded = std::make_shared<PlayerInfo>(std::move(*check.record));
    // Counted in a statement of its own, because within the call below the move could happen
    // before the size is read. Five stored days have indexes 0 to 4 and give 5, so the ledger
    // counts as complete from the next day on.
    auto days = static_cast<int32_t>(loaded->economicalInfoHistory.size());
    Replace(std::move(loaded), days);
    daysSinceSave = 0;
    return lastLoaded;
}

bool FakeNetwork::Save(PlayerInfoPtr playerInfo)
{
    ISaveLoad* storage = Storage();
    std::string problem;
    // No text means the record cannot be stored, with the reason in `problem`. That differs from
    // the empty text, which is a valid value and stands for no game.
    std::optional<std::string> text = StorableGameText(playerInfo.get(), problem);
    if (!text)
        platform::Log::Error("FakeNetwork: the game is not saved, the game saved before is kept: {}",
                             problem);
    // What the text is, before the storage takes it: the stored game's marker names it.
    const TextFingerprint fingerprint = text ? FingerprintOf(*text) : TextFingerprint{};
    // Nothing is written without both a storage and a text. The text is moved away here, so it
    // must not be read afterwards.
    bool saveResult = storage && text &&
                      (replaceOnSave ? storage->Replace(std::move(*text)) : storage->Save(std::move(*text)));
    if (!saveResult)
    {
        platform::Log::Warning("error while saving playerinfo, saveResult is false");
        return false;
    }
    // Reached only after a successful write. A failed one leaves replaceOnSave and the day counter
    // as they were, so the next attempt runs under the same terms.
    storage->NoteStored(fingerprint, FactsOf(playerInfo.get()));
    replaceOnSave = false;
    daysSinceSave = 0;
    // Saving the current record keeps its ledger. A different record becomes the current one, and
    // its ledger starts after its last day, as after a load.
    if (playerInfo != lastLoaded)
        Replace(playerInfo, playerInfo ? static_cast<int32_t>(playerInfo->economicalInfoHistory.size()) : 0);
    return true;
}

PlayerInfoTask FakeNetwork::ClearPlayer()
{
    return Run(
        [this]() -> PlayerInfoPtr
        {
            // Only memory is emptied here; the stored text stays until the next successful save.
            Replace(nullptr, 0);
            // An explicit clear: the next save replaces the stored game.
            replaceOnSave = true;
            return nullptr;
        });
}

PlayerInfoTask FakeNetwork::GoToday()
{
    return Run([this]() -> PlayerInfoPtr { return Load(); });
}

PlayerInfoTask FakeNetwork::CreateNewPlayer(const std::string& countryId)
{
    // The id is captured by copy because the caller's string may be gone when the timer fires. The
    // new record is built completely before Replace, so an exception on the way leaves the current
    // game untouched.
    return Run(
        [this, countryId]() -> PlayerInfoPtr
        {
            auto* table = WorldStatPanelController::Instance();
            if (!table || !table->IsCountriesLoaded())
            {
                platform::Log::Error(
                    "FakeNetwork CreateNewPlayer error: WorldStatPanelController.countries not ready");
                // Completes the task with no record instead of failing it, unlike the errors
                // below.
                return nullptr;
            }
            const Country* country = nullptr;
            for (const auto& c : table->countries)
                if (c._id == countryId)
                {
                    country = &c;
                    break;
                }
            if (!country)
                throw std::runtime_error("FakeNetwork CreateNewPlayer: no country " + countryId +
                                         " in the roster");
            if (!country->pandemiInfo.startDate)
                throw std::runtime_error("FakeNetwork CreateNewPlayer: country " + countryId +
                                         " has no startDate");
            auto* economy = EconomicalRules::Instance();
            if (!economy || !economy->countrySettings)
                throw std::runtime_error("FakeNetwork CreateNewPlayer: the country settings are not loaded");
            const CountrySettings settings = EconomicalRules::SettingsFor(*economy->countrySettings, country);
            KDateTime date = *country->pandemiInfo.startDate;

            auto record = std::make_shared<PlayerInfo>();
            // Each country of the roster gets a history, not just the player's. All of them begin
            // with one case record for the start date of the player's country.
            for (const auto& c : table->countries)
            {
                CountryHistory history;
                history._id = c._id;
                history.olderCaseInfos.push_back(
                    Require(CountryExtensions::CalculateCase(c, date, table->pandemiSettings), c._id,
                            "CalculateCase"));
                record->countryHistories.push_back(std::move(history));
            }
            record->selectedCountryId = countryId;
            record->difficulty = StoredGameDifficulty();
            record->version = std::string(PlayerInfoSystem::PlayerInfoVersion);
            // One economical and one adm record make up the first day, index 0. The two histories
            // must keep the same length, since GoPreviousDay shortens both together.
            record->economicalInfoHistory.push_back(
                CountryExtensions::InitialEconomicalInfo(*country, settings));
            record->admInfoHistory.push_back(CountryExtensions::InitialAdmInfo(*country, settings));
            record->date = date;
            // Zero marks the ledger as complete from the first day, as no action precedes it.
            Replace(record, 0);
            // Made on purpose: its saves replace whatever is stored.
            replaceOnSave = true;
            daysSinceSave = 0;
            return record;
        });
}

PlayerInfoTask FakeNetwork::SetCountryCaseInfo(const CountryCaseInfo& caseInfo)
{
    return Run(
        [this, caseInfo]() -> PlayerInfoPtr
        {
            PlayerInfo& record = Current("SetCountryCaseInfo");
            for (auto& h : record.countryHistories)
                if (h._id == caseInfo._id)
                {
                    if (h.olderCaseInfos.empty())
                        throw std::runtime_error("FakeNetwork SetCountryCaseInfo: the history of " +
                                                 caseInfo._id + " is empty");
                    // Overwrites the newest entry without comparing dates.
                    h.olderCaseInfos.Set(h.olderCaseInfos.size() - 1, caseInfo);
                    return lastLoaded;
                }
            throw std::runtime_error("FakeNetwork SetCountryCaseInfo: no history of " + caseInfo._id);
        });
}

PlayerInfoTask FakeNetwork::GoNextDay(const DecisionEffect& effect, float upgratedRecoveryLevel)
{
    return Run(
        [this, effect, upgratedRecoveryLevel]() -> PlayerInfoPtr
        {
            PlayerInfo& record = Current("GoNextDay");
            auto* table = WorldStatPanelController::Instance();
            if (!table)
                throw std::runtime_error("FakeNetwork GoNextDay: no world case table");
            // The balance under the combined effect of this moment.
            DayStep::Advance(record, table->countries, table->pandemiSettings, effect, upgratedRecoveryLevel,
                             CurrentCombinedEffect());
            // Counted after the step, so a due autosave stores the new day, and a step that throws
            // is not counted.
            CountDayForAutosave();
            return lastLoaded;
        });
}

PlayerInfoTask FakeNetwork::GoPreviousDay(int32_t dayCount)
{
    return Run(
        [this, dayCount]() -> PlayerInfoPtr
        {
            // Each pass takes back one day. With a count of zero or less, the record is returned
            // unchanged.
            for (int32_t i = 0; i < dayCount; ++i)
            {
                PlayerInfo& record = Current("GoPreviousDay");
                if (!record.date)
                    throw std::runtime_error("FakeNetwork GoPreviousDay: the record has no date");
                // A copy, because record.date is moved back below while the event records are
                // still matched against the day being left.
                KDateTime current = *record.date;
                // The player's country of the roster, found by the record's own selected id.
                const Country* active = nullptr;
                if (auto* table = WorldStatPanelController::Instance())
                    for (const auto& c : table->countries)
                        if (c._id == record.selectedCountryId)
                        {
                            active = &c;
                            break;
                        }
                if (!active || !active->pandemiInfo.startDate)
                    throw std::runtime_error(
                        "FakeNetwork GoPreviousDay: the player's country is not in the roster");
                // At the start date the task completes with none, and days already taken back stay
                // so. Two days after the start, a count of 3 goes back twice and stops in the
                // third pass.
                if (current.DaysSince(*active->pandemiInfo.startDate) <= 0)
                    return nullptr;
                // Two entries are needed so that one remains as today's after the removal.
                if (record.admInfoHistory.size() < 2 || record.economicalInfoHistory.size() < 2)
                    throw std::runtime_error(
                        "FakeNetwork GoPreviousDay: the record has no earlier day to go back to");

                for (auto& h : record.countryHistories)
                {
                    auto& list = h.olderCaseInfos;
                    // A negative index means the country has no entry for this day. An entry with
                    // an empty id is left in place.
                    int64_t i = list.FirstIndexOfDate(current);
                    if (i >= 0 && !list[static_cast<size_t>(i)]._id.empty())
                        list.Erase(static_cast<size_t>(i));
                }
                record.date = current.AddDays(-1);
                record.admInfoHistory.pop_back();
                record.economicalInfoHistory.pop_back();
                // After the removal the size equals the index of the day just left: five records
                // become four, and ledger entries from day 4 on go.
                ledger.DropFrom(static_cast<int32_t>(record.economicalInfoHistory.size()));
                // Event records without a date are kept.
                std::erase_if(record.gameEventHistory,
                              [&](const GE_Record& r) { return r.date && *r.date == current; });
            }
            return lastLoaded;
        });
}

} // namespace game
