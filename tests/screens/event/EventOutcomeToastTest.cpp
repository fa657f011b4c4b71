// The outcome card of an answered event on the game's own logic: it shows once the backend has
// recorded the answer, with the event's title and the answer's outcome line, and fades out on its own.
#include "state/play/GameSceneFixture.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "screens/event/EventOutcomeToast.h"
#include "screens/explain/OutcomeTexts.h"

namespace
{
using namespace platform;
using namespace game;

// Runs the toast inside the game scene, so the backend that stores the answer and the card that
// reports it are the ones working together in the test.
class EventOutcomeToastTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // Registers the scene again under the same name with the toast added, which must happen
        // before LoadGameScene builds it.
        SceneManager::RegisterScene("GameScene",
                                    [this](Scene& s)
                                    {
                                        BuildGameScene(s);
                                        GameObject* root = s.CreateObject("Toast");
                                        GameObject* card = root->AddChild("Card");
                                        auto* title = card->AddChild("Title")->AddComponent<KText>();
                                        auto* line = card->AddChild("Outcome")->AddComponent<KText>();
                                        // The component sits on the root and hides only its child
                                        // card, so it can keep running while the card is inactive.
                                        toast = root->AddComponent<EventOutcomeToast>();
                                        toast->titleText = title;
                                        toast->outcomeText = line;
                                        toast->group = root->AddComponent<CanvasGroup>();
                                        toast->card = card;
                                    });
        LoadGameScene();
        NewGame();
    }

    EventOutcomeToast* toast = nullptr;
};

TEST_F(EventOutcomeToastTest, AnAnswerRecordedShowsItsOutcomeForAWhile)
{
    ASSERT_FALSE(eventManager->events.empty());
    const GameEvent& event = eventManager->events.front();
    ASSERT_FALSE(event.decisions.empty());
    EXPECT_FALSE(toast->IsShown());
    EXPECT_FALSE(toast->card->activeSelf());

    GE_Record record;
    record.geId = event._id;
    record.selectedDecision = event.decisions.back();
    record.date = system->Date();
    // The test never calls the toast itself: storing the record is the only trigger, and the card
    // must be up as soon as Do returns.
    Do(system->AddEventRecord(record));
    ASSERT_TRUE(toast->IsShown()) << "shown once the answer is stored";
    Step(30);
    EXPECT_TRUE(toast->card->activeSelf());
    EXPECT_EQ(toast->group->alpha, 1.0f);
    EXPECT_FALSE(toast->group->blocksRaycasts) << "clicks go through to the screen";
    EXPECT_EQ(toast->titleText->orjinalData, event.title);
    // The expected line comes from the same OutcomeTexts call, so this checks that template and
    // parameters reach the label; the wording has its own tests.
    const ExplainText expected = OutcomeTexts::EventOutcome(record.selectedDecision);
    EXPECT_EQ(toast->outcomeText->orjinalData, expected.templ);
    EXPECT_EQ(toast->outcomeText->param, std::optional(expected.params));

    // It goes by itself after its seconds.
    Step(static_cast<int>(toast->showSeconds * 60) + 5);
    // The 30 frames stepped above count as well, so at 60 frames a second the wait ends about half
    // a second after showSeconds, leaving room for the fade.
    EXPECT_FALSE(toast->IsShown());
    EXPECT_FALSE(toast->card->activeSelf());
    EXPECT_EQ(toast->group->alpha, 0.0f);
}

} // namespace
