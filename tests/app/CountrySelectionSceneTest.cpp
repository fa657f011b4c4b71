// The country selection as the game scene builds it: without a stored game it shows every roster
// country in the alphabetical order of the current language, each button takes a click once its
// column is scrolled into view (nothing drawn later covers it), typing filters the list, the back key
// goes card → search → main menu, the card opens, and its confirm starts the game; the page arrows
// page the list, and the card's age groups read right in every language.
#include "support/HeadlessFixture.h"
#include "support/RectOverlap.h"

#include "app/game/GameScene.h"
#include "l10n/LanguageSystem.h"
#include "platform/Numeric.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "screens/country/CountryButton.h"
#include "screens/country/CountryPanel.h"
#include "screens/menu/CountrySelectionController.h"
#include "sim/StaticStrings.h"
#include "state/PlayerInfoSystem.h"
#include "state/world/WorldStatPanelController.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;

class CountrySelectionSceneTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        StartScene();
    }

    // The game scene loaded on the current store, its list made.
    void StartScene()
    {
        Input::Reset();
        Screen::SetSize(1280, 720);
        UISystem::Install();
        app::RegisterGameScene();
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        ASSERT_TRUE(StepUntil(
            [&]
            {
                auto* s = game::CountrySelectionController::Instance();
                return s && !s->coutryButtonList.empty();
            },
            3000));
        selection = game::CountrySelectionController::Instance();
        Step(2);
    }

    void TearDown() override
    {
        Input::Reset();
        HeadlessFixture::TearDown();
        Screen::SetSize(1920, 1080); // the default the other suites expect
    }

    game::CountryButton* ButtonFor(const std::string& id) const
    {
        for (auto& ref : selection->coutryButtonList)
            if (auto* b = ref.get(); b && b->GetCountry()->_id == id)
                return b;
        return nullptr;
    }

    // Scrolls until the button's centre is inside the list's viewport; false when it never is.
    bool ScrollTo(game::CountryButton* button)
    {
        auto* scroll = selection->scrollRect.get();
        auto view = scroll->viewport->WindowBounds();
        for (int i = 0; i <= 100; ++i)
        {
            scroll->SetHorizontalNormalizedPosition(static_cast<float>(i) / 100.0f);
            Step(1);
            Vector2 c = button->gameObject()->GetComponent<RectTransform>()->WindowCenter();
            if (c.x > view.x + 60 && c.x < view.x + view.width - 60)
                return true;
        }
        return false;
    }

    // The object whose handler a click at the button's centre reaches.
    bool TakesClick(game::CountryButton* button)
    {
        Vector2 c = button->gameObject()->GetComponent<RectTransform>()->WindowCenter();
        GameObject* hit = EventSystem::Raycast(c);
        for (GameObject* o = hit; o; o = o->parent())
            if (o == button->gameObject())
                return true;
        ADD_FAILURE() << button->GetCountry()->_id << " is covered by " << (hit ? hit->Path() : "nothing");
        return false;
    }

    // The country's card, opened by its button as a click opens it.
    game::CountryPanel* OpenCard(const std::string& id)
    {
        auto* button = ButtonFor(id);
        if (!button)
            return nullptr;
        button->button->Button()->Press();
        Step(40);
        auto* card = selection->countryPanel.get();
        return card && card->panel->isOpen() ? card : nullptr;
    }

    // The index of a country in the list's order.
    long IndexOf(const std::string& id) const
    {
        for (size_t i = 0; i < selection->coutryButtonList.size(); ++i)
            if (auto* b = selection->coutryButtonList[i].get(); b && b->GetCountry()->_id == id)
                return static_cast<long>(i);
        return -1;
    }

    void PressKey(KeyCode key)
    {
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
        Step(60);
    }

    // A key typed as the keyboard sends it: the key and its text.
    void Type(const std::string& text)
    {
        for (char c : text)
        {
            Input::QueueKey(static_cast<KeyCode>(c), true);
            Input::QueueText(std::string(1, c));
            Step();
            Input::QueueKey(static_cast<KeyCode>(c), false);
            Step();
        }
        Step(2);
    }

    game::CountrySelectionController* selection = nullptr;
};

TEST_F(CountrySelectionSceneTest, EveryRosterCountryHasAButtonThatTakesClicks)
{
    auto* table = game::WorldStatPanelController::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(selection->coutryButtonList.size(), table->countries.size());
    ASSERT_TRUE(selection->Panel()->isOpen());
    for (const char* id : {"ARE", "FIN", "TUR", "USA", "ZAF", "BRA"})
    {
        auto* button = ButtonFor(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(ScrollTo(button)) << id;
        EXPECT_TRUE(TakesClick(button)) << id;
    }
}

TEST_F(CountrySelectionSceneTest, ConfirmingACountryStartsItsGameAndHidesTheSelection)
{
    auto* card = OpenCard("TUR");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetCountry()->_id, "TUR");
    card->view.selectButton->Button()->Press();
    ASSERT_TRUE(StepUntil([] { return game::PlayerInfoSystem::Instance()->IsLoaded(); }, 600));
    Step(30);
    EXPECT_EQ(game::PlayerInfoSystem::Instance()->SelectedCountryId(), "TUR");
    EXPECT_FALSE(selection->Panel()->isOpen());
    EXPECT_EQ(Prefs().GetString("LastCountry"), "TUR");
}

TEST_F(CountrySelectionSceneTest, TheListFollowsTheAlphabetOfTheCurrentLanguage)
{
    auto* languages = game::LanguageSystem::Instance();
    ASSERT_NE(languages, nullptr);
    struct Case
    {
        const char* language;
        // Each country comes before the next one.
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        // Argentina, Austria, Oman, United Arab Emirates.
        {"en", {"ARG", "AUT", "OMN", "ARE"}},
        // Oman, Österreich, Pakistan: the O with its accent among the O's.
        {"de", {"OMN", "AUT", "PAK"}},
        // Cezayir, Çin, Irak, İran: C before Ç, dotless I before dotted İ.
        {"tr", {"DZA", "CHN", "IRQ", "IRN"}},
        // Égypte among the E's, before Espagne.
        {"fr", {"DNK", "EGY", "ESP", "FIN"}},
    };
    for (const Case& c : cases)
    {
        languages->SelectLanguage(c.language);
        Step(2);
        for (size_t i = 0; i + 1 < c.ids.size(); ++i)
        {
            ASSERT_GE(IndexOf(c.ids[i]), 0) << c.ids[i];
            EXPECT_LT(IndexOf(c.ids[i]), IndexOf(c.ids[i + 1]))
                << c.language << ": " << c.ids[i] << " before " << c.ids[i + 1];
        }
    }
    languages->SelectLanguage("en");
}

// The page arrows page the real list as the player clicks them; each fades with how much of the list
// lies on its side.
TEST_F(CountrySelectionSceneTest, ThePageArrowsPageTheListAndFadeWithThePosition)
{
    auto* left = selection->leftArrow.get();
    auto* right = selection->rightArrow.get();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    auto* leftButton = left->gameObject()->GetComponentInChildren<Button>();
    auto* rightButton = right->gameObject()->GetComponentInChildren<Button>();
    ASSERT_NE(leftButton, nullptr);
    ASSERT_NE(rightButton, nullptr);
    const float shown = game::CountrySelectionController::kArrowAlpha;
    auto expectArrows = [&](float x, const std::string& where)
    {
        EXPECT_NEAR(left->color.a, shown * x, 1e-4f) << where;
        EXPECT_NEAR(right->color.a, shown * (1.0f - x), 1e-4f) << where;
    };
    float x = selection->scrollRect->horizontalNormalizedPosition();
    EXPECT_FLOAT_EQ(x, 0.0f);
    expectArrows(x, "first page");
    for (int page = 2; page < 20 && x < 0.999f; ++page)
    {
        rightButton->Press();
        Step(2);
        float now = selection->scrollRect->horizontalNormalizedPosition();
        ASSERT_GT(now, x) << "page " << page;
        x = now;
        expectArrows(x, "page " + std::to_string(page));
    }
    EXPECT_FLOAT_EQ(x, 1.0f);
    leftButton->Press();
    Step(2);
    float back = selection->scrollRect->horizontalNormalizedPosition();
    EXPECT_LT(back, 1.0f);
    expectArrows(back, "one page back");
}

TEST_F(CountrySelectionSceneTest, TheAgeGroupsShowEachIconBeforeItsPercentInEveryLanguage)
{
    auto* languages = game::LanguageSystem::Instance();
    ASSERT_NE(languages, nullptr);
    auto* card = OpenCard("TUR");
    ASSERT_NE(card, nullptr);
    auto* text = card->view.demographyText.get();
    ASSERT_NE(text, nullptr);
    const game::CountryDemography& d = card->GetCountry()->stats.demography;
    const int teen = RoundedPercent(d.teenRatio);
    const int adult = RoundedPercent(d.adultRatio);
    const int elder = RoundedPercent(d.elderRatio);
    struct Case
    {
        const char* language;
        // The percent with "N" for the number.
        std::string percent;
    };
    const Case cases[] = {
        {"en", "N%"}, {"tr", "%N"}, {"de", "N\u00a0%"}, {"es", "N\u00a0%"}, {"fr", "N\u202f%"},
    };
    for (const Case& c : cases)
    {
        languages->SelectLanguage(c.language);
        Step(2);
        auto part = [&](std::string_view icon, int value)
        {
            std::string p = c.percent;
            p.replace(p.find('N'), 1, std::to_string(value));
            return std::string(icon) + p;
        };
        EXPECT_EQ(text->text(), part(game::StaticStrings::TEEN_ICON, teen) + "   " +
                                    part(game::StaticStrings::ADULT_ICON, adult) + "   " +
                                    part(game::StaticStrings::ELDER_ICON, elder))
            << c.language;
        // No percent sign stands before an icon ("%<icon>24").
        EXPECT_EQ(text->text().find("%<sprite"), std::string::npos) << c.language;
    }
    languages->SelectLanguage("en");
}

TEST_F(CountrySelectionSceneTest, TheKeptGamesCardCoversNeitherTheMapNorTheListAndItsTextFits)
{
    auto bounds = [](GameObject* o) { return o->GetComponent<RectTransform>()->WindowBounds(); };
    struct Case
    {
        const char* name;
        const char* stored;
    };
    // A game cut short, and one whose reason adds a line naming the damaged member.
    const Case cases[] = {{"cut short", "{\"selectedCountryId\":\"TUR\",\"countryHist"},
                          {"damaged", "{\"selectedCountryId\":12}"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A start of the game on a store that holds the game.
        HeadlessFixture::SetUp();
        Prefs().SetString("LastPlayerInfoVersion", game::PlayerInfoSystem::PlayerInfoVersion);
        Prefs().SetString("USERDATA", c.stored);
        StartScene();
        ASSERT_TRUE(StepUntil([] { return SceneManager::Find("KeptGameNotice") != nullptr; }, 600));
        GameObject* root = selection->gameObject();
        GameObject* notice = SceneManager::Find("KeptGameNotice");
        auto* title = root->FindDeep("Title")->GetComponent<Text>();
        auto* reason = notice->FindDeep("Reason")->GetComponent<Text>();
        ASSERT_NE(title, nullptr);
        ASSERT_NE(reason, nullptr);
        for (Vector2 size : {Vector2{1280, 720}, Vector2{1920, 1080}})
            for (const char* language : {"en", "tr", "de", "es", "fr"})
            {
                SCOPED_TRACE(std::string(language) + " " + std::to_string(static_cast<int>(size.x)));
                Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
                game::LanguageSystem::Instance()->SelectLanguage(language);
                Step(3);
                Rect card = bounds(notice);
                EXPECT_GE(card.x, 0.0f);
                EXPECT_LE(card.x + card.width, size.x);
                EXPECT_GE(card.y, 0.0f);
                EXPECT_LE(card.y + card.height, size.y);
                for (const char* name :
                     {"SelectionMap", "SidePanel", "CountryList", "CountrySelectionBackButton"})
                    EXPECT_FALSE(testing_support::Overlap(card, bounds(root->FindDeep(name)))) << name;
                // The title's words end before the card begins.
                Rect heading = bounds(title->gameObject());
                float scale = heading.width / title->gameObject()->GetComponent<RectTransform>()->size().x;
                EXPECT_LT(heading.x + title->PreferredSize(0) * scale, card.x);
                EXPECT_TRUE(reason->FittedLayout().fits) << reason->text();
            }
    }
    game::LanguageSystem::Instance()->SelectLanguage("en");
}

TEST_F(CountrySelectionSceneTest, TypingFiltersTheListAndNoShortcutKeyFires)
{
    ASSERT_NE(selection->searchField.get(), nullptr);
    Step(2);
    ASSERT_TRUE(selection->searchField->IsFocused());
    // D, E and W open panels of the management screen behind the list; Space and digits pause and
    // pick speeds. Typed into the search they do nothing else.
    Type("swe");
    EXPECT_EQ(selection->SearchText(), "swe");
    EXPECT_EQ(selection->ShownCount(), 1);
    EXPECT_EQ(IndexOf("SWE"), 0);
    for (const char* panel : {"DecisionPanel", "EconomicalPanel", "WorldStatPanel"})
    {
        GameObject* o = SceneManager::Find(panel);
        auto* p = o ? o->GetComponent<KelmGames::UI::Panel>() : nullptr;
        ASSERT_NE(p, nullptr) << panel;
        EXPECT_FALSE(p->isOpen()) << panel;
    }
    // Backspace erases; a search of no country says so.
    Input::QueueKey(KeyCode::Backspace, true);
    Step();
    Input::QueueKey(KeyCode::Backspace, false);
    Step(2);
    EXPECT_EQ(selection->SearchText(), "sw");
    Type("q");
    EXPECT_EQ(selection->ShownCount(), 0);
    GameObject* noMatch = SceneManager::Find("NoMatch");
    ASSERT_NE(noMatch, nullptr);
    EXPECT_TRUE(noMatch->activeInHierarchy());
    // Return opens the card of the first country found.
    selection->SetSearchText("TUR");
    PressKey(KeyCode::Return);
    ASSERT_TRUE(selection->countryPanel->panel->isOpen());
    EXPECT_EQ(selection->countryPanel->GetCountry()->_id, "TUR");
    // The open card takes the keys: typing does not reach the search behind it.
    EXPECT_FALSE(selection->searchField->IsFocused());
    Type("x");
    EXPECT_EQ(selection->SearchText(), "TUR");
}

TEST_F(CountrySelectionSceneTest, TheBackKeyClosesTheCardThenClearsTheSearchThenLeaves)
{
    int menuLoads = 0;
    SceneManager::RegisterScene("MainMenuScene", [&](Scene&) { ++menuLoads; });
    struct Case
    {
        bool cardOpen;
        const char* search;
        // After one press of the back key:
        bool cardAfter;
        const char* searchAfter;
        int menuLoadsAfter;
    };
    const Case cases[] = {
        {true, "tur", false, "tur", 0}, // the card closes; the list and its search stay
        {false, "tur", false, "", 0},   // the search is cleared
        {false, "", false, "", 1},      // the selection leaves for the main menu
    };
    auto* card = selection->countryPanel.get();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.cardOpen ? "card " : "") + "search \"" + c.search + "\"");
        selection->SetSearchText(c.search);
        if (c.cardOpen)
        {
            ButtonFor("TUR")->button->Button()->Press();
            Step(60);
            ASSERT_TRUE(card->panel->isOpen());
        }
        PressKey(KeyCode::Escape);
        EXPECT_EQ(menuLoads, c.menuLoadsAfter);
        if (menuLoads)
            break; // the game scene is gone
        EXPECT_EQ(card->panel->isOpen(), c.cardAfter);
        EXPECT_EQ(selection->SearchText(), c.searchAfter);
        // The management screen behind the list neither pauses nor leaves on its own.
        EXPECT_EQ(SceneManager::Find("PauseCard"), nullptr);
    }
}

} // namespace
