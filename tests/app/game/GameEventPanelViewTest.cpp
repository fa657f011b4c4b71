// The game event popup of the game scene: built by the event manager's template under the main
// canvas, filled by kind, holding the day clock while it is open and closing once answered.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "audio/AudioManager.h"
#include "clock/TimeController.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "l10n/KText.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/text/SpriteTable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/event/GameEventDecisionButton.h"
#include "screens/event/GameEventPanel.h"
#include "state/PlayerInfoSystem.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

// Fixture with a running game in which popups appear only through Show. Tests open an event
// through the manager, find its popup under the main canvas, press its answer buttons and follow
// the effect in two places: the day clock's list of pause keys and the player's event history.
class GameEventPanelViewTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        app::RegisterGameScene();
        app::SetPendingNewGame("TUR");
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // Events come only when a test asks for one.
        game::GameManager::Instance()->DisableEvents(true);
        // The record loads over many frames, and the history that the tests read belongs to it, so
        // nothing starts before it is there.
        ASSERT_TRUE(StepUntil([&] { return System() && System()->IsLoaded(); }, 3000));
        Step(5);
        events = SceneManager::Find("GameEventManager")->GetComponent<game::GameEventManager>();
        clock = game::TimeController::Instance();
        ASSERT_TRUE(events && clock);
    }

    static game::PlayerInfoSystem* System() { return game::PlayerInfoSystem::Instance(); }

    // A scene without an audio manager counts as silent rather than failing on a null pointer.
    static bool Playing(const std::string& sound)
    {
        auto* audio = game::AudioManager::Instance();
        return audio && std::find(audio->nowPlayingList.begin(), audio->nowPlayingList.end(), sound) !=
                            audio->nowPlayingList.end();
    }

    // The open popups under the main canvas, oldest first.
    std::vector<game::GameEventPanel*> Panels() const
    {
        std::vector<game::GameEventPanel*> out;
        SceneManager::FindWithTag("MainCanvas")->GetComponentsInChildren<game::GameEventPanel>(out);
        // A popup already marked destroyed can still be found in the hierarchy, so it is dropped
        // here; otherwise a closed popup would go on being counted.
        std::erase_if(out, [](game::GameEventPanel* p) { return p->gameObject()->IsDestroyed(); });
        return out;
    }

    // Counts the popups before and after without stepping a frame, so it also proves that
    // ShowEvent builds the popup at once. The newest popup is the last in the list; null means
    // there is none, and callers check for that.
    game::GameEventPanel* Show(const std::string& id)
    {
        size_t before = Panels().size();
        events->ShowEvent(id);
        auto panels = Panels();
        EXPECT_EQ(panels.size(), before + 1) << id;
        return panels.empty() ? nullptr : panels.back();
    }

    // The day clock's keys held by event popups.
    size_t EventPauses() const
    {
        // Only keys with the popup's prefix count, so a pause held by something else does not
        // disturb the numbers. Two open popups give 2.
        return std::count_if(clock->pauserList.begin(), clock->pauserList.end(),
                             [](const std::string& key) { return key.starts_with("GameEventPanel"); });
    }

    // The pointer leads into the manager's own list and is good only as long as that list is not
    // changed. Null means the list has no event of this kind.
    const game::GameEvent* FirstOfKind(game::GE_Type type) const
    {
        for (const auto& e : events->events)
            if (e.type == type)
                return &e;
        return nullptr;
    }

    void Answer(game::GameEventPanel* panel, size_t index)
    {
        // The index starts at 0, while the button names start at 1. An index past the end throws
        // through at() instead of reading beyond the buttons.
        panel->decButtons.at(index)->gameObject()->GetComponent<Button>()->Press();
    }

    int Records(const std::string& id) const
    {
        int n = 0;
        for (const auto& r : System()->CurrentPlayerInfo()->gameEventHistory)
            n += r.geId == id ? 1 : 0;
        return n;
    }

    game::GameEventManager* events = nullptr;
    game::TimeController* clock = nullptr;
};

TEST_F(GameEventPanelViewTest, OpensOnTheEventHoldsTheClockAndClosesWhenAnswered)
{
    const game::GameEvent* event = events->GetEventById("event05");
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(EventPauses(), 0u);
    game::GameEventPanel* panel = Show("event05");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->name, "GameEventPanel");
    EXPECT_EQ(panel->gameObject()->parent()->tag, "MainCanvas");
    // The clock stops at once, not only when the opening animation ends.
    EXPECT_EQ(EventPauses(), 1u);
    // Compares the text's source string, not the words on screen, so the check does not depend on
    // the chosen language.
    EXPECT_EQ(panel->decisionTitle->orjinalData, event->title);
    // Buttons and decisions are matched by position, so both the number and the order must agree;
    // decision 0 belongs to the button named "Answer1".
    ASSERT_EQ(panel->decButtons.size(), event->decisions.size());
    for (size_t i = 0; i < event->decisions.size(); ++i)
    {
        EXPECT_EQ(panel->decButtons[i]->gameObject()->name, "Answer" + std::to_string(i + 1));
        EXPECT_EQ(panel->decButtons[i]->evId, "event05");
        EXPECT_EQ(panel->decButtons[i]->model, event->decisions[i]);
    }
    ASSERT_TRUE(panel->image);
    EXPECT_TRUE(panel->image->gameObject()->activeSelf());
    EXPECT_NE(panel->image->sprite, nullptr);

    Step(90);
    ASSERT_EQ(Panels().size(), 1u);
    EXPECT_TRUE(panel->panel->isOpen());
    EXPECT_EQ(panel->panel->CanvasGroup()->alpha, 1.0f);
    EXPECT_EQ(EventPauses(), 1u);

    // The free answer: recorded once, the popup hides and goes, the clock runs again.
    size_t freeAnswer = 0;
    // Finds the first decision that costs nothing. If there is none, the index ends equal to the
    // number of decisions, and the assertion after the loop stops the test before a button is
    // pressed.
    while (freeAnswer < event->decisions.size() &&
           event->decisions[freeAnswer].cost != game::GE_DecisionCostType::NONE)
        ++freeAnswer;
    ASSERT_LT(freeAnswer, event->decisions.size());
    Answer(panel, freeAnswer);
    EXPECT_TRUE(Playing("UpdatePositiveRefusal"));
    // A second answer while the popup is still closing must be ignored. The checks at the end show
    // it: one record in the history, and it holds the free decision.
    Answer(panel, 0);
    EXPECT_EQ(EventPauses(), 1u); // held until the popup has hidden
    ASSERT_TRUE(StepUntil([&] { return Panels().empty(); }, 120));
    EXPECT_EQ(EventPauses(), 0u);
    EXPECT_EQ(Records("event05"), 1);
    EXPECT_EQ(System()->CurrentPlayerInfo()->gameEventHistory.back().selectedDecision,
              event->decisions[freeAnswer]);
}

TEST_F(GameEventPanelViewTest, TheBackKeyNeitherClosesAnOpenEventNorPausesOverIt)
{
    game::GameEventPanel* panel = Show("event05");
    ASSERT_NE(panel, nullptr);
    // The opening animation has to be over first, so that the key meets a fully open popup.
    Step(90);
    Input::QueueKey(KeyCode::Escape, true);
    Step();
    Input::QueueKey(KeyCode::Escape, false);
    Step(60);
    EXPECT_TRUE(panel->panel->isOpen()) << "the event waits for its answer";
    // The popup has to consume the key as well as ignore it; if it let the key pass, the pause
    // card would open over the event.
    EXPECT_EQ(SceneManager::Find("PauseCard"), nullptr);
    EXPECT_EQ(EventPauses(), 1u);
}

// The popups are never answered here, so they pile up to three. Show copes with that because it
// compares with the count just before each call.
TEST_F(GameEventPanelViewTest, EachKindHasItsBadgeAndSound)
{
    struct Case
    {
        game::GE_Type type;
        const char* sound;
        const char* sprite;
        const char* caption;
    };
    const Case cases[] = {
        {game::GE_Type::GOOD, "UpdatePositive", "heart_plus", "${GameEvent_Good}"},
        {game::GE_Type::BAD, "UpdateNegative", "virus", "${GameEvent_Bad}"},
        {game::GE_Type::TROLL, "UpdateTroll", "troll_face", "${GameEvent_Troll}"},
    };
    std::vector<Color> colours;
    for (const auto& c : cases)
    {
        const game::GameEvent* event = FirstOfKind(c.type);
        ASSERT_NE(event, nullptr) << c.sound;
        game::GameEventPanel* panel = Show(event->_id);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->panelOpenSound, c.sound);
        Step(); // the popup starts with its kind's sound
        EXPECT_TRUE(Playing(c.sound)) << c.sound;
        EXPECT_EQ(panel->panelTypeImage->sprite, SpriteTable::Find(c.sprite)) << c.sprite;
        // Needed beside the comparison above: if both the popup's sprite and the table's entry
        // were null, they would compare equal.
        EXPECT_NE(panel->panelTypeImage->sprite, nullptr) << c.sprite;
        EXPECT_EQ(panel->panelTypeText->orjinalData, c.caption);
        colours.push_back(panel->panelTypeBadge->color);
    }
    // All three pairs are compared, since two unequal neighbours would still allow the first and
    // the last to share a colour.
    EXPECT_NE(colours[0], colours[1]);
    EXPECT_NE(colours[1], colours[2]);
    EXPECT_NE(colours[0], colours[2]);
}

// Each popup holds a pause key of its own, so the count goes 2, 1, 0 as they close and the clock
// stays stopped at 1. A single shared key would let the days run on under the older popup.
TEST_F(GameEventPanelViewTest, OverlappingPopupsHoldTheClockUntilTheLastCloses)
{
    const game::GameEvent* first = FirstOfKind(game::GE_Type::GOOD);
    const game::GameEvent* second = FirstOfKind(game::GE_Type::BAD);
    ASSERT_TRUE(first && second);
    game::GameEventPanel* older = Show(first->_id);
    Step(60);
    game::GameEventPanel* newer = Show(second->_id);
    Step(60);
    EXPECT_EQ(EventPauses(), 2u);

    // The newer popup is answered first, through its last button; the older one must keep its own
    // pause and still take its answer.
    Answer(newer, newer->decButtons.size() - 1);
    ASSERT_TRUE(StepUntil([&] { return Panels().size() == 1; }, 120));
    EXPECT_EQ(EventPauses(), 1u);
    EXPECT_TRUE(clock->IsPaused());

    Answer(older, older->decButtons.size() - 1);
    ASSERT_TRUE(StepUntil([&] { return Panels().empty(); }, 120));
    EXPECT_EQ(EventPauses(), 0u);
    EXPECT_EQ(Records(first->_id), 1);
    EXPECT_EQ(Records(second->_id), 1);
}

} // namespace
