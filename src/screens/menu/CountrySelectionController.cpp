/*
 * Runs the country choice of a new game, from the load result to the request for a new record. A
 * load that reports false shows the panel and, after a short delay, builds the buttons; a language
 * or search change then goes through ApplyOrderAndSearch, which reorders the list, toggles the
 * objects and tells listeners. Confirming a country sets selecting, which blocks further confirms
 * until a load reports false again or the creation fails. OnEnable remembers the objects it
 * listens to in separate refs, so that OnDisable detaches from those same objects even when the
 * public fields have changed since.
 */
#include "screens/menu/CountrySelectionController.h"

#include "l10n/Collation.h"
#include "l10n/KText.h"
#include "l10n/LanguageSystem.h"
#include "map/FlagManager.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "screens/country/CountryButton.h"
#include "screens/country/CountryPanel.h"
#include "screens/menu/CountryListOrder.h"
#include "screens/menu/CountryMapSelection.h"
#include "state/PlayerInfoSystem.h"
#include "state/world/WorldStatPanelController.h"
#include "ui/BackKey.h"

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
    // OnEnable and Start both come here; the guard keeps the listener from being added twice.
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
    if (auto* languages = LanguageSystem::Instance())
    {
        languageSubscribed = languages;
        languageListener = languages->OnLanguageChange.Add([this] { ApplyOrderAndSearch(); });
    }
    if (auto* field = searchField.get())
    {
        wiredField = field;
        fieldListener = field->OnValueChanged.Add([this](const std::string& text) { SetSearchText(text); });
    }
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
    if (auto* languages = languageSubscribed.get())
        languages->OnLanguageChange.Remove(languageListener);
    languageSubscribed = {};
    if (auto* field = wiredField.get())
    {
        field->OnValueChanged.Remove(fieldListener);
        field->SetFocused(false);
    }
    wiredField = {};
    // Both timer callbacks use this component, so a pending button build or game creation must not
    // run once it is disabled.
    prepareTimer.Kill();
    selectTimer.Kill();
    ClearMess();
}

void CountrySelectionController::OnPlayerInfoLoaded(bool loaded)
{
    auto* p = Panel();
    if (loaded)
    {
        ReleaseKeyboard();
        // Every new day reloads the record: hide only when shown, without a sound.
        if (p && p->isOpen())
            p->HidePanel(false);
        return;
    }
    // There is no record, so an earlier choice no longer counts and countries can be confirmed
    // again.
    selecting = false;
    if (p)
        p->ShowPanel();
    // A repeated signal restarts the delay instead of leaving two builds pending.
    prepareTimer.Kill();
    prepareTimer = platform::Tween::DelayedCall(kPrepareDelay, [this] { PrepareCountrySelectionButtons(); })
                       .SetLink(this);
}

void CountrySelectionController::LateUpdate()
{
    auto* field = searchField.get();
    if (!field)
        return;
    auto* p = Panel();
    // A choice in progress counts as closed, so the field does not take the keyboard back while
    // the new game is being created.
    bool open = p && p->isOpen() && !selecting;
    // The card and every other popup over the list take the keys themselves.
    field->SetFocused(open && !KelmGames::UI::BackKey::AnyPopupOpen());
    // Return opens the card of the first country the search found.
    if (field->IsFocused() && platform::Input::GetKeyDown(platform::KeyCode::Return) && !searchText.empty() &&
        shownCount > 0)
        if (auto* first = coutryButtonList.front().get(); first && first->GetCountry())
            ShowCountryPanel(*first->GetCountry());
}

std::string CountrySelectionController::LocalizedName(const Country& country, LanguageSystem* languages)
{
    return KText::Render(country.info.name, std::nullopt, languages);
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
    // Set only after the roster and the template were found, so a call that gave up earlier can be
    // repeated.
    isLoaded = true;
    for (const Country& country : table->countries)
    {
        auto* object = platform::SceneManager::Instantiate(countryButtonTemplate, countryButtonsParent.get(),
                                                           "CountryButton_" + country._id);
        auto* button = object->GetComponentInChildren<CountryButton>(true);
        if (!button)
        {
            platform::Log::Error(
                "CountrySelectionController: the country button template has no CountryButton");
            // Without a CountryButton the object could be neither ordered nor filtered, so it does
            // not stay under the parent.
            platform::Destroy(object);
            continue;
        }
        button->SetCountry(country);
        coutryButtonList.emplace_back(button);
    }
    // Until here the list is in roster order; this sorts it and also applies a search typed before
    // the buttons existed.
    ApplyOrderAndSearch();
    ScrollTop();
}

void CountrySelectionController::ApplyOrderAndSearch()
{
    auto* languages = LanguageSystem::Instance();
    // The two lists grow in step, so one index fits both. The button list is rebuilt from them,
    // which drops entries whose button is gone or has no country.
    std::vector<CountryButton*> buttons;
    std::vector<std::string> names;
    for (auto& ref : coutryButtonList)
        if (auto* b = ref.get(); b && b->GetCountry())
        {
            buttons.push_back(b);
            names.push_back(LocalizedName(*b->GetCountry(), languages));
        }
    // Without a language system or a current language, the names are sorted by the rules for "en".
    Collation collation(languages && languages->currentLanguageKey ? *languages->currentLanguageKey : "en");
    std::vector<size_t> order = AlphabeticalOrder(names, collation);
    // The matches first, alphabetically, then the hidden ones; the display follows the list.
    std::vector<platform::Ref<CountryButton>> shown;
    std::vector<platform::Ref<CountryButton>> hidden;
    // For names B, A, C and a search that matches B and C, the order is 1, 0, 2: shown becomes B,
    // C, hidden becomes A, and the final list is B, C, A.
    for (size_t i : order)
    {
        CountryButton* b = buttons[i];
        bool match = MatchesCountrySearch(names[i], b->GetCountry()->_id, searchText);
        (match ? shown : hidden).emplace_back(b);
        b->gameObject()->SetActive(match);
    }
    // Counted before the move below, after which the size of shown can no longer be relied on.
    shownCount = static_cast<int>(shown.size());
    coutryButtonList = std::move(shown);
    coutryButtonList.insert(coutryButtonList.end(), hidden.begin(), hidden.end());
    // Sending each object to the end in turn leaves the siblings in the order of the list.
    for (auto& ref : coutryButtonList)
        ref->gameObject()->SetAsLastSibling();
    // Raised before the signal, so a listener that reads ListRevision already sees the new number.
    ++listRevision;
    OnListChanged.Raise();
}

void CountrySelectionController::SetSearchText(const std::string& text)
{
    // When the text comes from code, the field's listener calls this method again with the same
    // text. That inner call stores it and filters, and the outer one then stops at the comparison
    // with searchText, so the list is ordered once.
    if (auto* field = searchField.get(); field && field->Value() != text)
        field->SetValue(text); // raises the field's change, which comes back here
    if (text == searchText)
        return;
    searchText = text;
    ApplyOrderAndSearch();
    ScrollTop();
}

void CountrySelectionController::HoverCountry(const std::string& countryId)
{
    if (auto* map = worldMap.get())
        map->HoverCountry(countryId);
}

void CountrySelectionController::Back()
{
    if (!searchText.empty())
    {
        SetSearchText("");
        return;
    }
    ReturnMainMenu();
}

void CountrySelectionController::ClearMess()
{
    for (auto& ref : coutryButtonList)
        if (auto* b = ref.get())
            platform::Destroy(b->gameObject());
    coutryButtonList.clear();
    // Lets PrepareCountrySelectionButtons build the buttons anew the next time it runs.
    isLoaded = false;
}

void CountrySelectionController::ShowCountryPanel(const Country& country)
{
    // The card takes the keys from now on.
    ReleaseKeyboard();
    auto* detail = countryPanel.get();
    if (detail)
    {
        detail->SetCountry(country);
        detail->ShowPanelAnimated();
    }
    if (auto* map = worldMap.get())
        map->SelectCountry(country._id);
    if (auto* map = cardMap.get())
        map->SelectCountry(country._id);
    // Raised even when no card is set, in which case the argument is null.
    OnCountryPanelShow.Raise(detail);
}

void CountrySelectionController::SelectCountry(const Country& country)
{
    // A second confirm before the first took effect would start a second new game.
    if (selecting)
        return;
    selecting = true;
    ReleaseKeyboard();
    // The timer fires after this call has returned, when the reference may no longer be valid, so
    // the id is copied.
    std::string id = country._id;
    selectTimer =
        platform::Tween::DelayedCall(
            kSelectDelay,
            [this, id]
            {
                HidePanelAnimated();
                // The result may arrive after this component is gone, hence the Ref in the
                // callback. A failure clears selecting, so a country can be confirmed again.
                if (auto* system = PlayerInfoSystem::Instance())
                    system->CreateNewPlayerInfo(id).Then(
                        [self = platform::Ref<CountrySelectionController>(this)](const platform::Task<>& t)
                        {
                            if (t.IsFailed())
                                if (auto* c = self.get())
                                    c->selecting = false;
                        });
                // The flag is stored without waiting for the result of the creation.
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

void CountrySelectionController::ReleaseKeyboard()
{
    if (auto* field = searchField.get())
        field->SetFocused(false);
}

void CountrySelectionController::HidePanelAnimated()
{
    ReleaseKeyboard();
    if (auto* p = Panel())
        p->HidePanelAnimated();
}

void CountrySelectionController::ScrollTop()
{
    if (auto* s = scrollRect.get())
    {
        s->SetNormalizedPosition({0.0f, 1.0f});
        // Called directly, so the arrows are right even if setting the position raises no change.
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
    // A list that fits its view has nowhere to go: no hints.
    float shown = kArrowAlpha;
    if (auto* s = scrollRect.get(); s && s->content)
    {
        auto* view =
            s->viewport ? s->viewport.get() : s->gameObject()->GetComponent<platform::RectTransform>();
        // The half unit absorbs rounding in the layout: content 800.4 wide still fits a view of
        // 800.
        if (view && s->content->size().x <= view->size().x + 0.5f)
            shown = 0.0f;
    }
    // At x = 0 the left arrow is invisible and the right one has alpha 0.75; at x = 0.25 they have
    // 0.1875 and 0.5625.
    fade(leftArrow.get(), shown * position.x);
    fade(rightArrow.get(), shown * (1.0f - position.x));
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
