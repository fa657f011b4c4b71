// The text fit check on a small fixture: it finds a label too long for its box, a text that runs
// past its card, two texts of one card drawn over each other, a list item cut by the edge of a view
// whose items rest whole, and passes a card whose texts fit.
#include "support/HeadlessFixture.h"

#include "app/textfit/TextFitCheck.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;

class TextFitCheckTest : public testing_support::HeadlessFixture
{
protected:
    GameObject* card = nullptr;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        Screen::SetSize(1920, 1080);
        LoadScene("TextFitFixture",
                  [this](Scene& scene)
                  {
                      GameObject* canvas = scene.CreateObject("Canvas");
                      canvas->AddComponent<RectTransform>();
                      canvas->AddComponent<Canvas>();
                      card = canvas->AddChild("Card");
                      card->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 120});
                      auto* frame = card->AddComponent<Image>();
                      frame->type = ImageType::Sliced;
                  });
    }

    Text* Label(const std::string& name, const std::string& text, Vector2 position, Vector2 size)
    {
        GameObject* o = card->AddChild(name);
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, position, size);
        auto* t = o->AddComponent<Text>();
        t->SetText(text);
        t->fontSize = 30;
        t->minFontSize = 24;
        t->wrap = false;
        return t;
    }
};

TEST_F(TextFitCheckTest, FailsOnALabelTooLongForItsBox)
{
    Label("Title", "Großveranstaltungen verbieten", {0, 20}, {300, 40});
    auto problems = app::TextFitCheck::CheckShown("de");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].language, "de");
    EXPECT_EQ(problems[0].path, "Canvas/Card/Title");
    EXPECT_NE(problems[0].what.find("does not fit its box"), std::string::npos) << problems[0].what;
}

TEST_F(TextFitCheckTest, FailsOnATextPastItsCardAndOnTextsDrawnOverEachOther)
{
    // Fits its own box, but the box is wider than the card.
    Label("Wide", "Les hôpitaux sont presque pleins", {0, 30}, {700, 40});
    // Two labels of the card on one spot.
    Label("Effect", "+8 %", {-100, -30}, {150, 40});
    Label("Cost", "200", {-100, -30}, {150, 40});
    auto problems = app::TextFitCheck::CheckShown("fr");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].path, "Canvas/Card/Wide");
    EXPECT_NE(problems[0].what.find("runs past Canvas/Card"), std::string::npos) << problems[0].what;
    EXPECT_EQ(problems[1].path, "Canvas/Card/Effect");
    EXPECT_NE(problems[1].what.find("is drawn over Canvas/Card/Cost"), std::string::npos) << problems[1].what;
}

TEST_F(TextFitCheckTest, PassesTextsThatFit)
{
    // Shrinking (to 24 of 30) is allowed; so is a hidden or empty text.
    Label("Title", "Protéger les aînés", {0, 20}, {300, 40});
    Label("Cost", "200", {-100, -30}, {150, 40});
    Label("Effect", "+8 %", {100, -30}, {150, 40});
    Label("Empty", "", {0, 0}, {10, 10});
    Label("Hidden", "Kontaktverfolgung Kontaktverfolgung", {0, 0}, {10, 10})->gameObject()->SetActive(false);
    EXPECT_TRUE(app::TextFitCheck::CheckShown("fr").empty());
}

TEST_F(TextFitCheckTest, FailsOnAnItemCutByTheEdgeOfAViewOfWholeItems)
{
    // A view 400 wide with three buttons side by side: one inside, one across the right edge, one
    // beyond it (scrolled out of view, not shown).
    auto list = [&](bool whole)
    {
        GameObject* view = card->AddChild(whole ? "WholeView" : "FreeView");
        view->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 100});
        view->AddComponent<RectMask2D>();
        if (whole)
            view->AddComponent<app::WholeItemsView>();
        for (int i = 0; i < 3; ++i)
        {
            GameObject* item = view->AddChild("Item" + std::to_string(i));
            item->AddComponent<RectTransform>()->Place({0, 0.5f}, {10.0f + 260.0f * static_cast<float>(i), 0},
                                                       {240, 80}, Vector2{0, 0.5f});
            item->AddComponent<Image>()->type = ImageType::Sliced;
            GameObject* name = item->AddChild("Name");
            name->AddComponent<RectTransform>()->Place({0, 0.5f}, {10, 0}, {120, 40}, Vector2{0, 0.5f});
            auto* t = name->AddComponent<Text>();
            t->SetText("Oman");
            t->fontSize = 24;
            t->wrap = false;
        }
        return view;
    };
    // An ordinary scroll view may cut its items while it moves.
    GameObject* free = list(false);
    EXPECT_TRUE(app::TextFitCheck::CheckShown("en").empty());
    free->SetActive(false);
    list(true);
    auto problems = app::TextFitCheck::CheckShown("en");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, "Canvas/Card/WholeView/Item1/Name");
    EXPECT_NE(problems[0].what.find("is cut by the edge of Canvas/Card/WholeView"), std::string::npos)
        << problems[0].what;
}

} // namespace
