// The country selection of a new game in a headless game scene: shown only without a saved game,
// buttons in the alphabetical order of their names, the search, the detail panel's texts, the confirm that
// starts the game once, the map highlight and the scroll hints.
#include "state/play/GameSceneFixture.h"
#include "support/NumberText.h"

#include "l10n/Collation.h"
#include "l10n/KText.h"
#include "map/FlagManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "screens/country/CountryButton.h"
#include "screens/country/CountryPanel.h"
#include "screens/menu/CountryListOrder.h"
#include "screens/menu/CountryMapSelection.h"
#include "screens/menu/CountrySelectionController.h"
#include "sim/StaticStrings.h"
#include "ui/KButton.h"

#include <algorithm>

using namespace platform;
using namespace game;

namespace
{

// Gives the object a 200 by 100 rect, a CanvasGroup and a LayoutElement, and returns the address
// of the same object so that a caller can chain onto it. It adds the components without looking
// for existing ones, so call it once per object.
GameObject* Element(GameObject& o)
{
    o.AddComponent<RectTransform>()->sizeDelta = {200, 100};
    o.AddComponent<CanvasGroup>();
    o.AddComponent<LayoutElement>();
    return &o;
}

// The Button is added before the KButton, so it is already on the object when the KButton arrives.
// Tests press through KButton::Button().
KelmGames::UI::KButton* MakeKButton(GameObject& o)
{
    Element(o);
    o.AddComponent<Button>();
    return o.AddComponent<KelmGames::UI::KButton>();
}

// The text sits on a new child of the parent, so several texts can hang under one card. The caller
// gets the KText, not the child object.
KText* MakeText(GameObject& parent, const std::string& name)
{
    auto* o = parent.AddChild(name);
    o->AddComponent<RectTransform>();
    return o->AddComponent<KText>();
}

// Builds a country without touching the roster. The name is a text key made from the id: "AAA"
// gives "${Country_AAA}". It is built from c._id because the id parameter has already been moved
// from by then.
Country SampleCountry(std::string id, CountryDifficulty d)
{
    Country c;
    c._id = std::move(id);
    c.info.name = "${Country_" + c._id + "}";
    c.pandemiInfo.difficulty = d;
    return c;
}

// Repeats the whole icon string, however many bytes it has. Zero or a negative n skips the loop
// and gives an empty string.
std::string Repeat(std::string_view icon, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += icon;
    return out;
}

// Adds the country selection, its detail panel and a three-country map to the game scene of the
// base fixture. The pointers below are filled by BuildSelection, which runs inside the scene
// builder, so they are null until a test loads "GameScene".
class CountrySelectionTest : public testing_support::GameSceneFixture
{
protected:
    CountrySelectionController* selection = nullptr;
    CountryPanel* detail = nullptr;
    KelmGames::UI::Panel* selectionPanel = nullptr;
    CountryMapSelection* map = nullptr;
    GameObject* buttons = nullptr;
    Image* leftArrow = nullptr;
    Image* rightArrow = nullptr;

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // Registering only stores the builder; nothing is built until a test loads the scene,
        // which lets a test prepare persistent objects first. BuildSelection adds its objects to
        // the same scene after BuildGameScene has filled it.
        SceneManager::RegisterScene("GameScene",
                                    [this](Scene& s)
                                    {
                                        BuildGameScene(s);
                                        BuildSelection(s);
                                    });
    }

    // Wires by hand the object tree that the controller works on: the selection with its button
    // parent, template and arrows, then the detail card, then the map. Each part is handed to the
    // controller through a public field, so a new field that the controller needs has to be set
    // here too.
    void BuildSelection(Scene& s)
    {
        auto* canvas = s.CreateObject("MainCanvas");
        canvas->AddComponent<RectTransform>()->sizeDelta = {1920, 1080};
        canvas->AddComponent<Canvas>();
        auto* root = Element(*canvas->AddChild("CountrySelection"));
        selectionPanel = root->AddComponent<KelmGames::UI::Panel>();
        selection = root->AddComponent<CountrySelectionController>();
        buttons = root->AddChild("Buttons");
        buttons->AddComponent<RectTransform>();
        selection->countryButtonsParent = buttons;
        // The template captures nothing, so it can still run after BuildSelection has returned,
        // when the buttons are made. It fills in flag and text but not the button field, through
        // which a later test presses the country.
        selection->countryButtonTemplate = [](GameObject& o)
        {
            MakeKButton(o);
            auto* b = o.AddComponent<CountryButton>();
            auto* f = o.AddChild("Flag");
            f->AddComponent<RectTransform>();
            b->flag = f->AddComponent<Image>();
            b->text = MakeText(o, "Name");
        };
        auto* arrows = root->AddChild("Arrows");
        arrows->AddComponent<RectTransform>();
        leftArrow = arrows->AddChild("Left")->AddComponent<Image>();
        rightArrow = arrows->AddChild("Right")->AddComponent<Image>();
        selection->leftArrow = leftArrow;
        selection->rightArrow = rightArrow;

        auto* card = Element(*canvas->AddChild("CountryPanel"));
        auto* cardPanel = card->AddComponent<KelmGames::UI::Panel>();
        // The card starts closed, so a test that finds it open knows that choosing a country
        // opened it.
        cardPanel->panelState = KelmGames::UI::PanelState::Close;
        detail = card->AddComponent<CountryPanel>();
        detail->view.nameText = MakeText(*card, "Name");
        detail->view.difficultyText = MakeText(*card, "Difficulty");
        detail->view.populationText = MakeText(*card, "Population");
        detail->view.demographyText = MakeText(*card, "Demography");
        detail->view.administrationText = MakeText(*card, "Adm");
        detail->view.economyText = MakeText(*card, "Economy");
        detail->view.healthCapacityText = MakeText(*card, "Health");
        auto* flag = card->AddChild("Flag");
        flag->AddComponent<RectTransform>();
        detail->view.flag = flag->AddComponent<Image>();
        detail->view.selectButton = MakeKButton(*card->AddChild("CountryConfirmButton"));
        selection->countryPanel = detail;

        auto* mapObject = canvas->AddChild("Map");
        mapObject->AddComponent<RectTransform>();
        // These three ids are the whole map, which is why "ZZZ" serves as the unknown code in the
        // highlight test. The shapes are in place before CountryMapSelection is added to their
        // parent.
        for (const char* id : {"AAA", "BBB", "CCC"})
        {
            auto* shape = mapObject->AddChild(id);
            shape->AddComponent<RectTransform>();
            shape->AddComponent<VectorImage>();
            shape->AddComponent<CountryMapSelectionItem>()->countryId = id;
        }
        map = mapObject->AddComponent<CountryMapSelection>();
        selection->worldMap = map;
    }

    // Returns the ids in list order, which is what the sorting test compares. References whose
    // button is gone are skipped; hidden buttons are still included. A listed button must have a
    // country, because GetCountry() is dereferenced unchecked.
    std::vector<std::string> ButtonIds() const
    {
        std::vector<std::string> out;
        for (const auto& ref : selection->coutryButtonList)
            if (auto* b = ref.get())
                out.push_back(b->GetCountry()->_id);
        return out;
    }

    // Gives null when no listed button has the id. Callers use the result directly, so they call
    // WaitForButtons first and ask for an id of the roster.
    CountryButton* ButtonFor(const std::string& id) const
    {
        for (const auto& ref : selection->coutryButtonList)
            if (auto* b = ref.get(); b && b->GetCountry()->_id == id)
                return b;
        return nullptr;
    }

    // The buttons are not there right after loading, so a test has to wait before it reads the
    // list. A failed ASSERT returns from this helper, not from the test that called it.
    void WaitForButtons()
    {
        ASSERT_TRUE(StepUntil([&] { return !selection->coutryButtonList.empty(); }, 60));
    }

    // Counts the "created" entries instead of looking for one, so a second game started by mistake
    // shows up as 2.
    int Created() const { return static_cast<int>(std::count(events.begin(), events.end(), "created")); }
};

// Each row pairs an unsorted list with the order its language expects. In the Spanish row "Países
// Bajos" leads because í counts as i, which comes before the k of "Pakistán" and the n of
// "Panamá".
TEST(CountrySelectionOrder, NamesSortByTheRulesOfEachLanguage)
{
    struct Case
    {
        const char* language;
        std::vector<std::string> names;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Accented letters sort with their base letter (by bytes "Åland", "Österreich" and "Égypte"
        // would come after Z).
        {"en",
         {"United Arab Emirates", "Argentina", "Åland", "Zambia"},
         {"Åland", "Argentina", "United Arab Emirates", "Zambia"}},
        {"de",
         {"Zypern", "Österreich", "Oman", "Pakistan", "Osttimor"},
         {"Oman", "Österreich", "Osttimor", "Pakistan", "Zypern"}},
        {"fr",
         {"Zambie", "Équateur", "Espagne", "États-Unis", "Égypte"},
         {"Égypte", "Équateur", "Espagne", "États-Unis", "Zambie"}},
        {"es",
         {"Perú", "Países Bajos", "Pakistán", "Panamá"},
         {"Países Bajos", "Pakistán", "Panamá", "Perú"}},
        // Turkish: C before Ç, dotless I before dotted İ, U before Ü.
        {"tr",
         {"Çin", "Cezayir", "İran", "Irak", "Ürdün", "Uganda", "Zambiya"},
         {"Cezayir", "Çin", "Irak", "İran", "Uganda", "Ürdün", "Zambiya"}},
        // The same names by the common rules: Ç with C, İ with I, Ü with U.
        {"en",
         {"Çin", "Cezayir", "İran", "Irak", "Ürdün", "Uganda"},
         {"Cezayir", "Çin", "Irak", "İran", "Uganda", "Ürdün"}},
    };
    for (const Case& c : cases)
    {
        // A new Collation for each row, since the order depends on the language: the Turkish names
        // appear under both "tr" and "en".
        Collation collation(c.language);
        std::vector<std::string> sorted;
        // AlphabeticalOrder returns indices into the names and leaves the names as they are, so
        // the sorted list is put together here from those indices.
        for (size_t i : AlphabeticalOrder(c.names, collation))
            sorted.push_back(c.names[i]);
        EXPECT_EQ(sorted, c.expected) << c.language;
    }
}

// A query may match anywhere in the name but only at the start of the code: "reich" finds
// Österreich and "au" finds AUT, while "ut" finds neither. A query that is empty or holds only
// spaces matches.
TEST(CountrySelectionSearch, FindsANameOrCodeWhateverTheCaseAndAccents)
{
    struct Case
    {
        const char* query;
        const char* name;
        const char* code;
        bool matches;
    };
    // Some rows can match in one way only. "usa" is found through the code, as "unitedstates" does
    // not contain it, and "TURK" through the name, as it is longer than the code TUR. "cote d'iv"
    // becomes "cotediv", which is the start of "cotedivoire".
    const Case cases[] = {
        {"", "Österreich", "AUT", true},
        {"   ", "Österreich", "AUT", true},
        {"oster", "Österreich", "AUT", true},
        {"ÖSTER", "Österreich", "AUT", true},
        {"reich", "Österreich", "AUT", true},
        {"aut", "Österreich", "AUT", true},
        {"au", "Österreich", "AUT", true},
        {"ut", "Österreich", "AUT", false},
        {"tür", "Türkiye", "TUR", true},
        {"TURK", "Türkiye", "TUR", true},
        {"iran", "İran", "IRN", true},
        {"İRAN", "Iran", "IRN", true},
        {"ırak", "Irak", "IRQ", true},
        {"IRAK", "Irak", "IRQ", true},
        {"cote d'iv", "Côte d'Ivoire", "CIV", true},
        {"cotedivoire", "Côte d'Ivoire", "CIV", true},
        {"gross", "Großbritannien", "GBR", true},
        {"guinea bissau", "Guinea-Bissau", "GNB", true},
        {"xyz", "Türkiye", "TUR", false},
        {"usa", "United States", "USA", true},
        {"egypte", "Égypte", "EGY", true},
        {"peru", "Perú", "PER", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesCountrySearch(c.name, c.code, c.query), c.matches)
            << '"' << c.query << "\" on " << c.name << " (" << c.code << ")";
}

TEST(CountrySelectionSearch, SearchKeysFoldCaseAccentsAndTheTurkishI)
{
    EXPECT_EQ(SearchKey("Côte d'Ivoire"), "cotedivoire");
    EXPECT_EQ(SearchKey("İZMİR"), "izmir");
    EXPECT_EQ(SearchKey("ızmır"), "izmir");
    EXPECT_EQ(SearchKey("Straße"), "strasse");
    EXPECT_EQ(SearchKey("São Tomé & Príncipe"), "saotomeprincipe");
    EXPECT_EQ(SearchKey(""), "");
}

// Relies on the gap between showing the panel and making the buttons: names changed in the table
// during that gap are the ones the buttons get.
TEST_F(CountrySelectionTest, WithoutASavedGameTheSelectionShowsAndListsTheRosterByName)
{
    LoadGameScene();
    EXPECT_TRUE(selectionPanel->isOpen());
    EXPECT_TRUE(selection->coutryButtonList.empty()); // made shortly after showing
    // Names without a language system are shown as written.
    std::vector<std::string> roster;
    // Keeps the ids in table order, so that the expected order can be written as positions in the
    // table.
    for (auto& c : table->countries)
        roster.push_back(c._id);
    // The names run backwards through the alphabet in table order. A list that merely copied the
    // table would give 0, 1, 2 instead of the expected 2, 1, 0.
    table->countries[0].info.name = "Zypern";
    table->countries[1].info.name = "Österreich";
    table->countries[2].info.name = "Oman";
    WaitForButtons();
    EXPECT_EQ(ButtonIds(), (std::vector<std::string>{roster[2], roster[1], roster[0]}));
    EXPECT_EQ(selection->ShownCount(), 3);
    EXPECT_NE(buttons->Find("CountryButton_" + roster[0]), nullptr);
    // The display order follows the list.
    EXPECT_EQ(buttons->Find("CountryButton_" + roster[2])->SiblingIndex(), 0);
    // The button text holds the country's name exactly as the table has it, so it is compared with
    // info.name and not with a translation.
    for (const auto& c : table->countries)
        EXPECT_EQ(ButtonFor(c._id)->text->orjinalData, c.info.name);
    // Made once, whatever the later records say.
    selection->PrepareCountrySelectionButtons();
    EXPECT_EQ(selection->coutryButtonList.size(), 3u);
}

// Filters one list again and again, so each query starts from what the one before it left behind.
TEST_F(CountrySelectionTest, TheSearchShowsTheMatchesFirstAndTheBackKeyClearsIt)
{
    LoadGameScene();
    // Set before WaitForButtons, because the buttons are sorted and labelled when they are made.
    table->countries[0].info.name = "Zypern";
    table->countries[1].info.name = "Österreich";
    table->countries[2].info.name = "Oman";
    WaitForButtons();
    const std::string austria = table->countries[1]._id;
    // Collects the ids of the active buttons in list order. A button that does not match stays in
    // coutryButtonList and is only switched off, so ButtonIds would not show the filter's effect.
    auto shown = [&]
    {
        std::vector<std::string> ids;
        for (const auto& ref : selection->coutryButtonList)
            if (auto* b = ref.get(); b && b->gameObject()->activeSelf())
                ids.push_back(b->GetCountry()->_id);
        return ids;
    };
    struct Case
    {
        const char* query;
        std::vector<std::string> shown;
    };
    // "OST" is found in "osterreich" alone. "o" is found in "oman" and "osterreich", and the two
    // keep their alphabetical order. The empty query comes after "zz" to show that the full list
    // returns, in its first order, from nothing shown.
    const std::vector<Case> cases = {
        {"OST", {austria}},
        {"o", {table->countries[2]._id, austria}},
        {"zz", {}},
        {"", {table->countries[2]._id, austria, table->countries[0]._id}},
    };
    for (const Case& c : cases)
    {
        selection->SetSearchText(c.query);
        EXPECT_EQ(shown(), c.shown) << c.query;
        EXPECT_EQ(selection->ShownCount(), static_cast<int>(c.shown.size())) << c.query;
        // The matches lead the list (and the display).
        if (!c.shown.empty())
        {
            // Without matches there is no first expected id, and front() on an empty vector is
            // undefined, hence the check around this.
            EXPECT_EQ(selection->coutryButtonList.front()->GetCountry()->_id, c.shown.front()) << c.query;
        }
    }
    // The back key clears a search before it leaves.
    selection->SetSearchText("zz");
    selection->Back();
    EXPECT_EQ(selection->SearchText(), "");
    EXPECT_EQ(selection->ShownCount(), 3);
}

// Follows one choice from the list button through the detail panel and the confirm button to the
// stored record.
TEST_F(CountrySelectionTest, ChoosingACountryStartsOneNewGameAndRemembersTheCountry)
{
    // The flags live in the persistent scene, which stays when "GameScene" is loaded, so they can
    // be made before the load.
    auto* flags = SceneManager::PersistentScene().CreateObject("Flags")->AddComponent<FlagManager>();
    flags->flagData = {CountryFlag{"BBB", "", nullptr, false}};
    LoadGameScene();
    WaitForButtons();
    ButtonFor("BBB")->button->Button()->Press();
    Step(2);
    // Stops the test when no country has arrived, since the next line dereferences the optional.
    ASSERT_TRUE(detail->GetCountry().has_value());
    EXPECT_EQ(detail->GetCountry()->_id, "BBB");
    EXPECT_TRUE(detail->panel->isOpen());
    EXPECT_EQ(map->SelectedCountryId(), "BBB");

    // A double click on the confirm button must not start two games.
    detail->view.selectButton->Button()->Press();
    detail->view.selectButton->Button()->Press();
    ASSERT_TRUE(StepUntil([&] { return system->IsLoaded(); }, 120));
    // The extra steps after the first load leave time for a second game to appear, so that the
    // count of one below means something.
    Step(30);
    EXPECT_EQ(Created(), 1);
    EXPECT_EQ(Record().selectedCountryId, "BBB");
    EXPECT_FALSE(selectionPanel->isOpen());
    EXPECT_FALSE(detail->panel->isOpen());
    // The choice is also kept in the preferences, apart from the game record.
    EXPECT_EQ(Prefs().GetString("LastCountry"), "BBB");

    // The day loop reloads the record: the selection stays hidden.
    StepDays(2);
    EXPECT_FALSE(selectionPanel->isOpen());
}

// Stores a game by starting one and loading the scene again, then checks that the selection
// neither opens nor makes its buttons.
TEST_F(CountrySelectionTest, ASavedGameHidesTheSelectionAtOnce)
{
    LoadGameScene();
    NewGame("CCC");
    Step(10);
    // Loading runs the registered builder again, so selectionPanel and selection now point at the
    // new scene's objects. A pointer copied before this line would refer to the old ones.
    SceneManager::LoadSceneNow("GameScene"); // leaving the scene stores the game
    Listen();
    ASSERT_TRUE(StepUntil([&] { return system->IsLoaded(); }, 600));
    // Buttons are made with a delay, so an empty list right after loading would prove nothing.
    // These steps give them time to appear.
    Step(20);
    EXPECT_FALSE(selectionPanel->isOpen());
    EXPECT_TRUE(selection->coutryButtonList.empty());
}

// Sends one made-up country through the controller to the panel and reads back each text in its
// raw form, before translation.
TEST_F(CountrySelectionTest, ThePanelShowsTheCountrysFigures)
{
    LoadGameScene();
    Country c = SampleCountry("AAA", CountryDifficulty::MEDIUM);
    // The levels are chosen for the icon rows: 7 needs a second line, 5 exactly fills one line,
    // and 0 leaves the text empty.
    c.stats.population = 83783942;
    c.stats.administrationLevel = 7;
    c.stats.economicalLevel = 5;
    c.stats.healthCareLevel = 0;
    // The shares are exact in binary, so 12.5 and 37.5 are true halves, and they show as 13% and
    // 38%. Each share is rounded by itself, so the three add up to 101 here.
    c.stats.demography = {0.125f, 0.5f, 0.375f};
    selection->ShowCountryPanel(c);
    auto& v = detail->view;
    EXPECT_EQ(v.nameText->orjinalData, "${Country_AAA}");
    EXPECT_EQ(v.difficultyText->orjinalData, "${Difficulty_MEDIUM}");
    // Invariant is applied to the formatted number, so the expected text can be written in one
    // fixed form.
    EXPECT_EQ(testing_support::Invariant(v.populationText->orjinalData), "83,783,942");
    // The break between the rows is a backslash followed by the letter n, two characters in the
    // raw text, not a newline character.
    EXPECT_EQ(v.administrationText->orjinalData,
              Repeat(StaticStrings::ADM_ICON, 5) + "\\n" + Repeat(StaticStrings::ADM_ICON, 2));
    EXPECT_EQ(v.economyText->orjinalData, Repeat(StaticStrings::MONEY_ICON, 5));
    EXPECT_EQ(v.healthCapacityText->orjinalData, "");
    EXPECT_EQ(v.demographyText->orjinalData, "${CountryPanel_Demography}");
    // The shares are passed as named parameters beside the text key. The check must come first
    // because the next line dereferences the optional.
    ASSERT_TRUE(v.demographyText->param.has_value());
    const auto& p = *v.demographyText->param;
    EXPECT_EQ(testing_support::Invariant(p.at("teen")), std::string(StaticStrings::TEEN_ICON) + "13%");
    EXPECT_EQ(testing_support::Invariant(p.at("adult")), std::string(StaticStrings::ADULT_ICON) + "50%");
    EXPECT_EQ(testing_support::Invariant(p.at("elder")), std::string(StaticStrings::ELDER_ICON) + "38%");
}

// The ratings are cast from plain integers, so this also fixes the numbers of the enumerators: 0
// is easy and 3 is insane. Reordering the enum would fail here.
TEST_F(CountrySelectionTest, DifficultyTextColourFollowsTheRating)
{
    LoadGameScene();
    struct Case
    {
        int rating;
        Color color;
        const char* key;
    };
    const Case cases[] = {{0, detail->easyColor, "${Difficulty_EASY}"},
                          {1, detail->mediumColor, "${Difficulty_MEDIUM}"},
                          {2, detail->hardColor, "${Difficulty_HARD}"},
                          {3, detail->insaneColor, "${Difficulty_INSANE}"}};
    for (const auto& c : cases)
    {
        detail->SetCountry(SampleCountry("AAA", static_cast<CountryDifficulty>(c.rating)));
        EXPECT_EQ(detail->view.difficultyText->color, c.color) << c.rating;
        EXPECT_EQ(detail->view.difficultyText->orjinalData, c.key) << c.rating;
    }
    // A value outside the four ratings falls back to white.
    EXPECT_EQ(detail->DifficultyColor(static_cast<CountryDifficulty>(7)), Color::White());
    // The table above compares the text with the panel's own colour fields and would pass whatever
    // they held. These two lines pin actual values: green for easy and red for hard.
    EXPECT_EQ(detail->easyColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(detail->hardColor, (Color{1, 0, 0, 1}));
}

// A row holds five icons and the break is written only when a sixth follows: 5 gives one line
// without a break, 6 gives five, a break and one. A negative count gives an empty text, as zero
// does.
TEST_F(CountrySelectionTest, IconRowsBreakBeforeTheSixthIcon)
{
    struct Case
    {
        int count;
        int firstLine;
        int secondLine;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {5, 5, 0}, {6, 5, 1}, {7, 5, 2}, {10, 5, 5}, {-3, 0, 0}};
    for (const auto& c : cases)
    {
        std::string expected = Repeat("I", c.firstLine);
        if (c.secondLine > 0)
            expected += "\\n" + Repeat("I", c.secondLine);
        EXPECT_EQ(CountryPanel::IconRow("I", c.count), expected) << c.count;
    }
}

// An unknown id is not ignored: it removes the highlight set before it, empties the selected id
// and logs an error.
TEST_F(CountrySelectionTest, MapHighlightsOneCountryAndLogsAnUnknownId)
{
    LoadGameScene();
    // Reads the colour afresh on each call. at() throws for an id that the map does not hold, so a
    // missing shape cannot pass as black.
    auto color = [&](const std::string& id) { return map->countryList.at(id)->Shape()->color; };
    for (const char* id : {"AAA", "BBB", "CCC"})
        EXPECT_EQ(color(id), Color::Black());
    map->SelectCountry("BBB");
    EXPECT_EQ(color("BBB"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(color("AAA"), Color::Black());
    // The capture starts after the valid selection, so it covers just the call with the unknown
    // id.
    LogCapture log;
    map->SelectCountry("ZZZ");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no country with such a code.ZZZ"));
    for (const char* id : {"AAA", "BBB", "CCC"})
        EXPECT_EQ(color(id), Color::Black());
    EXPECT_EQ(map->SelectedCountryId(), "");
}

TEST_F(CountrySelectionTest, ScrollHintsFadeWithTheHorizontalPosition)
{
    LoadGameScene();
    struct Case
    {
        float x;
        float left;
        float right;
    };
    const Case cases[] = {{0.0f, 0.0f, 0.75f}, {1.0f, 0.75f, 0.0f}, {0.5f, 0.375f, 0.375f}};
    for (const auto& c : cases)
    {
        selection->OnScrolled({c.x, 0.3f});
        EXPECT_FLOAT_EQ(leftArrow->color.a, c.left) << c.x;
        EXPECT_FLOAT_EQ(rightArrow->color.a, c.right) << c.x;
    }
}

// The loose button is built without the template and is never given a country. Its click must
// leave the detail panel without one, and must not fail on the missing value.
TEST_F(CountrySelectionTest, AButtonWithoutACountryDoesNothing)
{
    LoadGameScene();
    WaitForButtons();
    auto* loose = SceneManager::ActiveScene()->CreateObject("Loose");
    auto* button = loose->AddComponent<CountryButton>();
    button->OnClick();
    Step(2);
    EXPECT_FALSE(detail->GetCountry().has_value());
}

} // namespace
