#include "screens/menu/CountrySelectionController.h"

#include "map/FlagManager.h"
#include "platform/Log.h"
#include "screens/country/CountryButton.h"
#include "screens/country/CountryPanel.h"
#include "screens/menu/CountryMapSelection.h"
#include "state/PlayerInfoSystem.h"
#include "state/world/WorldStatPanelController.h"

#include <algorithm>

namespace game
{

KelmGames::UI::Panel* CountrySelectionController::Panel()
{
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
    return panel.get();
}

void CountrySelectionController::Subscribe()
{
    if (subscribed)
        return;
    if (auto* system = PlayerInfoSystem::Instance())
    {
        subscribed = system;
        loadedListener = system->OnPlayerInfoLoaded.Add([this](bool loaded) { OnPlayerInfoLoaded(loaded); });
    }
}

void CountrySelectionController::OnEnable()
{
    Subscribe();
    if (auto* s = scrollRect.get())
    {
        wiredScroll = s;
        scrollListener = s->onValueChanged.Add([this](platform::Vector2 p) { OnScrolled(p); });
    }
    if (auto* p = Panel())
    {
        wiredPanel = p;
        showListener = p->OnShowPanel.Add([this] { OnShowPanel(); });
    }
}

void CountrySelectionController::Start()
{
    Subscribe();
}

void CountrySelectionController::OnDisable()
{
    if (auto* system = subscribed.get())
        system->OnPlayerInfoLoaded.Remove(loadedListener);
    subscribed = {};
    if (auto* s = wiredScroll.get())
        s->onValueChanged.Remove(scrollListener);
    wiredScroll = {};
    if (auto* p = wiredPanel.get())
        p->OnShowPanel.Remove(showListener);
    wiredPanel = {};
    prepareTimer.Kill();
    selectTimer.Kill();
    ClearMess();
}

void CountrySelectionController::OnPlayerInfoLoaded(bool loaded)
{
    auto* p = Panel();
    if (loaded)
    {
        // Every new day reloads the record: hide only when shown, without a sound.
        if (p && p->isOpen())
            p->HidePanel(false);
        return;
    }
    selecting = false;
    if (p)
        p->ShowPanel();
    prepareTimer.Kill();
    prepareTimer = platform::Tween::DelayedCall(kPrepareDelay, [this] { PrepareCountrySelectionButtons(); })
                       .SetLink(this);
}

std::vector<Country> CountrySelectionController::SortedCountries(const std::vector<Country>& roster)
{
    std::vector<Country> sorted = roster;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Country& a, const Country& b)
                     { return a.pandemiInfo.difficulty < b.pandemiInfo.difficulty; });
    return sorted;
}

void CountrySelectionController::PrepareCountrySelectionButtons()
{
    if (isLoaded)
        return;
    auto* table = WorldStatPanelController::Instance();
    if (!table || table->countries.empty())
    {
        platform::Log::Warning("CountrySelectionController: there are no countries to choose from");
        return;
    }
    if (!countryButtonTemplate)
        return;
    isLoaded = true;
    for (const Country& country : SortedCountries(table->countries))
    {
        auto* object = platform::SceneManager::Instantiate(countryButtonTemplate, countryButtonsParent.get(),
                                                           "CountryButton_" + country._id);
        auto* button = object->GetComponentInChildren<CountryButton>(true);
        if (!button)
        {
            platform::Log::Error(
                "CountrySelectionController: the country button template has no CountryButton");
            platform::Destroy(object);
            continue;
        }
        button->SetCountry(country);
        coutryButtonList.emplace_back(button);
    }
    ScrollTop();
}

void CountrySelectionController::ClearMess()
{
    for (auto& ref : coutryButtonList)
        if (auto* b = ref.get())
            platform::Destroy(b->gameObject());
    coutryButtonList.clear();
    isLoaded = false;
}

void CountrySelectionController::ShowCountryPanel(const Country& country)
{
    auto* detail = countryPanel.get();
    if (detail)
    {
        detail->SetCountry(country);
        detail->ShowPanelAnimated();
    }
    if (auto* map = worldMap.get())
        map->SelectCountry(country._id);
    OnCountryPanelShow.Raise(detail);
}

void CountrySelectionController::SelectCountry(const Country& country)
{
    // A second confirm before the first took effect would start a second new game.
    if (selecting)
        return;
    selecting = true;
    std::string id = country._id;
    selectTimer =
        platform::Tween::DelayedCall(
            kSelectDelay,
            [this, id]
            {
                HidePanelAnimated();
                if (auto* system = PlayerInfoSystem::Instance())
                    system->CreateNewPlayerInfo(id).Then(
                        [self = platform::Ref<CountrySelectionController>(this)](const platform::Task<>& t)
                        {
                            if (t.IsFailed())
                                if (auto* c = self.get())
                                    c->selecting = false;
                        });
                if (auto* flags = FlagManager::Instance())
                    flags->StoreCountryFlag(id);
            })
            .SetLink(this);
}

void CountrySelectionController::ShowPanelAnimated()
{
    if (auto* p = Panel())
        p->ShowPanelAnimated();
    ScrollTop();
}

void CountrySelectionController::HidePanelAnimated()
{
    if (auto* p = Panel())
        p->HidePanelAnimated();
}

void CountrySelectionController::ScrollTop()
{
    if (auto* s = scrollRect.get())
    {
        s->SetNormalizedPosition({0.0f, 1.0f});
        OnScrolled(s->normalizedPosition());
    }
}

void CountrySelectionController::OnScrolled(platform::Vector2 position)
{
    auto fade = [](platform::Image* arrow, float alpha)
    {
        if (arrow)
            arrow->color.a = alpha;
    };
    fade(leftArrow.get(), kArrowAlpha * position.x);
    fade(rightArrow.get(), kArrowAlpha * (1.0f - position.x));
}

void CountrySelectionController::ReturnMainMenu()
{
    platform::SceneManager::LoadScene("MainMenuScene");
}

void CountrySelectionController::OnShowPanel()
{
    ScrollTop();
}

} // namespace game
