// Language system and KText: loading (missing, broken, remote step and documents copy), selection,
// lookup with nullString, the render rules of templates, live re-rendering and fonts, and the cards.
#include "support/HeadlessFixture.h"

#include "l10n/KText.h"
#include "l10n/LanguageSystem.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/RectTransform.h"
#include "settings/LanguagePanel.h"
#include "settings/SettingsManager.h"
#include "sim/StaticStrings.h"

#include <filesystem>
#include <fstream>

using namespace platform;
using game::KText;
using game::LanguageSystem;
using game::TextParams;

namespace
{

// Runs the language system and the texts that depend on it against files written into a folder of
// the test's own. Enabling the system loads the file, selects English if the list has it, and
// signals readiness and the change of language; each enabled text then renders its template again
// with the font of the active language. Objects are therefore created inactive, configured and
// only then enabled. The Turkish entry lacks most keys on purpose, so that lookups in it fall back
// to nullString. The last tests cover the language cards and the language file that comes with the
// game.
const char* kFile = R"({"result":[
 {"lang":{"langName":"English","langKey":"en","version":"1","fontStyle":"Latin","result":{
   "A":"Alpha","B":"Beta","Empty":"","Cases":"${p} cases","Two":"${p} of ${q}","Lines":"one\\ntwo \\\"q\\\"",
   "Inner":"has ${B} inside","Title":"Settings"}}},
 {"lang":{"langName":"Türkçe","langKey":"tr","version":"1","fontStyle":"Other","result":{
   "A":"Alfa","Title":"Ayarlar"}}}],
 "version":"2.0"})";

class LanguageSystemTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // The test name keeps the folders of different tests apart. For a parameterized test it
        // contains a slash, so the path gains a level, which create_directories handles.
        dir = std::filesystem::temp_directory_path() /
              ("l10n-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an aborted run may have left, since a stale language file would spoil the
        // test of the missing one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data" / "LanguageFiles");
        // Both roots are global, so they are remembered before they are replaced and put back in
        // TearDown. The test of the shipped file also needs the old data root.
        oldData = Resources::DataRoot();
        oldPersistent = Application::persistentDataPath();
        Resources::SetDataRoot(dir / "data");
        Application::SetPersistentDataPath(dir / "docs");
        LoadScene("Languages");
    }

    void TearDown() override
    {
        // The base goes first, so that whatever it shuts down still finds the test's folders in
        // place.
        HeadlessFixture::TearDown();
        Resources::SetDataRoot(oldData);
        Application::SetPersistentDataPath(oldPersistent);
        std::filesystem::remove_all(dir);
    }

    void WriteFile(const std::string& text)
    {
        // The stream is a temporary: it is flushed and closed at the end of the statement, so a
        // load on the next line sees the whole text. Opening it truncates the file, which lets a
        // test replace an earlier version.
        std::ofstream(dir / "data" / "LanguageFiles" / "languageFile.json") << text;
    }

    // A language system configured before it is enabled (enabling loads).
    LanguageSystem* MakeSystem(bool local = true)
    {
        GameObject* o = SceneManager::CreateObject("LanguageSystem");
        o->SetActive(false);
        auto* ls = o->AddComponent<LanguageSystem>();
        ls->useLocalLanguageFile = local;
        ls->fontIdPair.Add("Latin", "NotoSans-Regular");
        ls->fontIdPair.Add("Other", "NotoSans-Bold");
        // The listeners must be attached before the object is enabled. A local load finishes
        // inside SetActive(true), and its signals would be missed by anyone who subscribes
        // afterwards.
        ls->OnLanguageSystemReady.Add([this] { ++ready; });
        ls->OnLanguageChange.Add([this] { ++changes; });
        o->SetActive(true);
        return ls;
    }

    KText* MakeText(const std::string& configured)
    {
        GameObject* o = SceneManager::CreateObject("Text");
        o->SetActive(false);
        o->AddComponent<RectTransform>();
        auto* t = o->AddComponent<KText>();
        // Text set before the object is enabled becomes the template. Set on a live text, it only
        // changes what is shown until the next language change, as the KText test below shows.
        t->SetText(configured);
        o->SetActive(true);
        return t;
    }

    std::filesystem::path dir, oldData, oldPersistent;
    int ready = 0;
    int changes = 0;
};

TEST_F(LanguageSystemTest, LocalLoadFinishesBeforeReturningAndSelectsEnglish)
{
    WriteFile(kFile);
    LanguageSystem* ls = MakeSystem();
    // No frame has been stepped since MakeSystem, so the whole load took place within the
    // enabling.
    EXPECT_TRUE(ls->isReady);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ls->Version(), "2.0");
    ASSERT_EQ(ls->languages.size(), 2u);
    EXPECT_EQ(ls->ActiveLanguage()->langKey, "en");
    EXPECT_EQ(ls->currentLanguageKey, "en");
    EXPECT_EQ(ls->GetFontForLang(std::string("tr")), "NotoSans-Bold");
    auto copy = ls->GetAllLanguagesDeepCopy();
    // Changing the copy must not reach the system's own table, hence the lookup of the same key
    // right after.
    copy[0].result["A"] = "changed";
    EXPECT_EQ(ls->GetLanguageValue("A"), "Alpha");
}

TEST_F(LanguageSystemTest, TheRemoteStepSelectsAndSignalsOnlyAfterItsWait)
{
    WriteFile(kFile);
    LanguageSystem* ls = MakeSystem(false);
    // The local file is already there, but readiness has to wait for the remote step, even when
    // that ends up fetching nothing.
    EXPECT_FALSE(ls->isReady);
    EXPECT_EQ(ready, 0);
    ASSERT_TRUE(StepUntil([&] { return ls->isReady; }, 10));
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(ls->Version(), "2.0");
    EXPECT_FALSE(std::filesystem::exists(LanguageSystem::ExtendedFilePath())); // the same version: no fetch
}

TEST_F(LanguageSystemTest, ANewerRemoteFileReplacesTheLanguagesAndIsCopiedToDocuments)
{
    WriteFile(kFile);
    // MakeSystem would enable the object before the remote sources are set, so the steps are
    // written out here. useLocalLanguageFile keeps its default, which takes the remote step.
    GameObject* o = SceneManager::CreateObject("LanguageSystem");
    o->SetActive(false);
    auto* ls = o->AddComponent<LanguageSystem>();
    std::string remote =
        R"({"result":[{"lang":{"langName":"Deutsch","langKey":"de","result":{"A":"Ah"}}}],"version":"3"})";
    ls->remoteVersionSource = [] { return Task<std::string>::FromResult("3"); };
    // The file arrives only after a delay, so the test also covers a download that is still
    // running when the version is already known.
    ls->remoteFileSource = [remote] { return Delay(1).Map([remote](const Unit&) { return remote; }); };
    o->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return ls->isReady; }, 10));
    EXPECT_EQ(ls->Version(), "3");
    ASSERT_EQ(ls->languages.size(), 1u);
    EXPECT_EQ(ls->languages[0].langKey, "de");
    auto copy = Resources::ReadFile(LanguageSystem::ExtendedFilePath());
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, remote + "\n");
    // "en" is not in the new list: nothing is selected, the first language stays active.
    EXPECT_EQ(ls->ActiveLanguage()->langKey, "de");
    EXPECT_FALSE(ls->currentLanguageKey);
}

TEST_F(LanguageSystemTest, MissingFileSignalsReadinessAndAnswersNullString)
{
    LogCapture log;
    // No language file was written. That counts as an empty start and not as an error: readiness
    // is still signalled, so nothing that waits for it hangs, and lookups answer the default
    // nullString.
    LanguageSystem* ls = MakeSystem();
    EXPECT_TRUE(ls->isReady);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(ls->ActiveLanguage(), nullptr);
    EXPECT_EQ(ls->GetLanguageValue("A"), "NaN");
}

TEST_F(LanguageSystemTest, BrokenFileLogsBothErrorsAndKeepsThePreviousList)
{
    WriteFile(kFile);
    LanguageSystem* ls = MakeSystem();
    // The JSON breaks off in the middle. The reload must fail as a whole and leave the two
    // languages of the first load usable.
    WriteFile("{\"result\": [ {\"lang\": ");
    LogCapture log;
    ls->LoadLanguageFiles();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language files loading failed from locale "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot Read Language File from " +
                                                  LanguageSystem::ExtendedFilePath().string()));
    EXPECT_EQ(ls->languages.size(), 2u);
    EXPECT_TRUE(ls->isReady);
}

TEST_F(LanguageSystemTest, SelectionAndLookup)
{
    WriteFile(kFile);
    LanguageSystem* ls = MakeSystem();
    // Enabling has already signalled one change, so the count restarts here.
    changes = 0;
    ls->SelectLanguage("TR"); // case-sensitive: unknown
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ls->currentLanguageKey, "en");
    ls->SelectLanguage("tr");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ls->GetLanguageValue("A"), "Alfa");
    EXPECT_EQ(ls->GetLanguageValue("B"), "NaN"); // missing in this language
    ls->SelectLanguage("tr");
    EXPECT_EQ(changes, 2); // the active language again still signals
    ls->SelectLanguage("en");
    // An empty value is treated like a missing key, so a text left blank in the file shows up as
    // nullString.
    EXPECT_EQ(ls->GetLanguageValue("Empty"), "NaN");
    ls->nullString = "?";
    EXPECT_EQ(ls->GetLanguageValue("Nope"), "?");

    LogCapture log;
    ls->isTestMode = true;
    ls->GetLanguageValue("A");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LanguageSystem GetLanguageValue {\"A\",\"Alpha\"}"));
}

TEST_F(LanguageSystemTest, DisablingClearsAndEnablingReloadsAndReselectsEnglish)
{
    WriteFile(kFile);
    LanguageSystem* ls = MakeSystem();
    ls->SelectLanguage("tr");
    ls->gameObject()->SetActive(false);
    EXPECT_TRUE(ls->languages.empty());
    EXPECT_EQ(ls->Version(), "0.0.0");
    EXPECT_EQ(ls->ActiveLanguage(), nullptr);
    ls->gameObject()->SetActive(true);
    // The choice of "tr" does not survive the disabling: the reload starts from English again.
    EXPECT_EQ(ls->ActiveLanguage()->langKey, "en");
    EXPECT_EQ(ready, 2);
}

struct RenderCase
{
    const char* name;
    const char* templ;
    // No parameters and a set that lacks the name are different cases: for "${p} cases" the first
    // keeps the token and the second removes it, giving " cases".
    std::optional<TextParams> params;
    const char* expected;
};

class KTextRenderTest : public LanguageSystemTest, public ::testing::WithParamInterface<RenderCase>
{
};

TEST_P(KTextRenderTest, RendersTheTemplate)
{
    WriteFile(kFile);
    LanguageSystem* ls = MakeSystem();
    const RenderCase& c = GetParam();
    EXPECT_EQ(KText::Render(c.templ, c.params, ls), c.expected);
}

// Keys are replaced first, then parameters inside the text found: "${Two}!" becomes "${p} of
// ${q}!" and, with p 1 and q 2, "1 of 2!". Inserted text is not searched for further keys. A
// backslash followed by n or a quote is converted even without tokens; the JSON of kFile doubles
// its backslashes so that these pairs reach the renderer. The last argument turns the name field
// into the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rules, KTextRenderTest,
    ::testing::Values(RenderCase{"NoTokensStillConvertsEscapes", R"(a\nb \"c\")", std::nullopt, "a\nb \"c\""},
                      RenderCase{"RepeatedToken", "${A} and ${A}", std::nullopt, "Alpha and Alpha"},
                      RenderCase{"ParamFilled", "${Cases}", TextParams{{"p", "5"}}, "5 cases"},
                      RenderCase{"ParamMissingIsRemoved", "${Cases}", TextParams{{"x", "5"}}, " cases"},
                      RenderCase{"NoParamsKeepsInnerTokens", "${Cases}", std::nullopt, "${p} cases"},
                      RenderCase{"TwoParams", "${Two}!", TextParams{{"p", "1"}, {"q", "2"}}, "1 of 2!"},
                      RenderCase{"EmptyTextIsNullString", "[${Empty}]", std::nullopt, "[NaN]"},
                      RenderCase{"UnknownKeyIsNullString", "${Nope}", std::nullopt, "NaN"},
                      RenderCase{"EscapesInsideValues", "${Lines}", std::nullopt, "one\ntwo \"q\""},
                      RenderCase{"ValuesAreNotScannedForKeys", "${Inner} ${B}", std::nullopt,
                                 "has ${B} inside Beta"},
                      RenderCase{"MarkupPassesThrough", "<color=red>${A}</color> 12", std::nullopt,
                                 "<color=red>Alpha</color> 12"},
                      RenderCase{"UnclosedTokenStays", "${A", std::nullopt, "${A"}),
    [](const ::testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

TEST_F(LanguageSystemTest, WithoutALanguageSystemTokensStayAsWritten)
{
    // Without a system there is nothing to look up, so the token stays, but escapes are still
    // converted.
    EXPECT_EQ(KText::Render("${A} x\\n", std::nullopt, nullptr), "${A} x\n");
}

TEST_F(LanguageSystemTest, KTextRendersAgainOnEveryLanguageChangeWithItsFont)
{
    WriteFile(kFile);
    LanguageSystem* ls = MakeSystem();
    KText* title = MakeText("${Title}");
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_EQ(title->font, "NotoSans-Regular");
    ls->SelectLanguage("tr");
    EXPECT_EQ(title->text(), "Ayarlar");
    EXPECT_EQ(title->font, "NotoSans-Bold");

    // A disabled text is rendered when it is enabled again.
    title->gameObject()->SetActive(false);
    // A disabled text misses this change, so it keeps the Turkish word until it is enabled.
    ls->SelectLanguage("en");
    EXPECT_EQ(title->text(), "Ayarlar");
    title->gameObject()->SetActive(true);
    EXPECT_EQ(title->text(), "Settings");

    // SetTextWithKey replaces the template and parameters for good.
    title->SetTextWithKey("${Cases}", TextParams{{"p", "7"}});
    // Selecting the active language signals all the same, which forces a new render. The 7 must
    // come from the stored parameters.
    ls->SelectLanguage("en");
    EXPECT_EQ(title->text(), "7 cases");

    // An empty template keeps a directly set text; a non-empty one wins at the next change.
    KText* plain = MakeText("");
    plain->SetText("direct");
    title->SetText("direct");
    ls->SelectLanguage("tr");
    EXPECT_EQ(plain->text(), "direct");
    EXPECT_EQ(title->text(), "NaN"); // tr has no "Cases"
}

TEST_F(LanguageSystemTest, LanguageCardsChooseAndMarkOneCard)
{
    WriteFile(kFile);
    LanguageSystem* ls = MakeSystem();
    GameObject* manager = SceneManager::CreateObject("Settings");
    auto* settings = manager->AddComponent<game::SettingsManager>();
    // The language starts empty and a switch starts as false, so the checks below can tell that a
    // card writes the language and leaves the music setting alone.
    settings->SetSettings("", false, true);
    GameObject* row = SceneManager::CreateObject("Cards");
    row->AddComponent<RectTransform>();
    std::vector<game::LanguageCard*> cards;
    for (const auto& lang : ls->GetAllLanguagesDeepCopy())
    {
        GameObject* c = row->AddChild("Card_" + lang.langKey);
        // The card stays inactive until its language, text and button are set, so that enabling it
        // finds them complete.
        c->SetActive(false);
        c->AddComponent<RectTransform>();
        c->AddComponent<CanvasGroup>();
        c->AddComponent<LayoutElement>();
        c->AddComponent<Button>();
        auto* button = c->AddComponent<KelmGames::UI::KButton>();
        GameObject* label = c->AddChild("Name");
        label->AddComponent<RectTransform>();
        auto* text = label->AddComponent<KText>();
        auto* card = c->AddComponent<game::LanguageCard>();
        card->lang = lang;
        card->languageNameText = text;
        card->chooseButton = button;
        c->SetActive(true);
        card->SetCard();
        cards.push_back(card);
    }
    EXPECT_EQ(cards[1]->languageNameText->text(), "Türkçe");
    EXPECT_EQ(cards[1]->languageNameText->font, "NotoSans-Bold");
    cards[1]->chooseButton->Button()->Press();
    EXPECT_EQ(ls->ActiveLanguage()->langKey, "tr");
    EXPECT_EQ(settings->GetLanguageSetting(), "tr");
    EXPECT_FALSE(settings->GetMusicSoundOnSetting()); // unchanged
    EXPECT_EQ(cards[1]->languageNameText->text(), std::string(game::StaticStrings::WORLD_ICON) + "Türkçe");
    // Only the first card is pressed, yet the second must lose its icon: the cards follow the
    // language change and not just their own button.
    cards[0]->chooseButton->Button()->Press();
    EXPECT_EQ(cards[1]->languageNameText->text(), "Türkçe");
    EXPECT_EQ(cards[0]->languageNameText->text(), std::string(game::StaticStrings::WORLD_ICON) + "English");
}

TEST_F(LanguageSystemTest, ShippedLanguageFileLoads)
{
    // SetUp pointed the data root at the test's folder. It has to be set back before MakeSystem,
    // because enabling the system loads at once.
    Resources::SetDataRoot(oldData);
    LanguageSystem* ls = MakeSystem();
    ASSERT_EQ(ls->languages.size(), 5u);
    for (const char* key : {"en", "tr", "de", "es", "fr"})
    {
        ls->SelectLanguage(key);
        EXPECT_EQ(ls->currentLanguageKey, key);
        // A language without this key would answer "NaN", so the loop shows that each of the five
        // has its own text for it.
        EXPECT_NE(ls->GetLanguageValue("Settings_Title"), "NaN");
    }
}

} // namespace
