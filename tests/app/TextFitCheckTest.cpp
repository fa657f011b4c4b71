// The text fit check on a small fixture: it finds a label too long for its box, a text that runs
// past its card, two texts of one card drawn over each other, and passes a card whose texts fit.
#include "support/HeadlessFixture.h"

#include "app/textfit/TextFitCheck.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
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

} // namespace
