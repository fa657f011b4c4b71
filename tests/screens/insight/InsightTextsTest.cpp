// The insight screens' texts: titles from the game's data, figures in the language's number format,
// the event log's rows and the interface size steps.
#include "platform/core/NumberFormat.h"
#include "screens/insight/BreakdownRows.h"
#include "screens/insight/EventLogPanelController.h"
#include "screens/insight/GameInsight.h"
#include "settings/UiScaleOption.h"

#include <gtest/gtest.h>

namespace
{
using game::Insight::EventLogRow;

platform::NumberFormat German()
{
    platform::NumberFormat f;
    f.group = ".";
    f.decimal = ",";
    f.percent = "{} %";
    return f;
}

TEST(InsightTexts, DataTitlesThatAreTemplatesStandAsTheyAre)
{
    // The data files write titles as "${key}"; wrapping them again showed "NaN}" on screen.
    const std::pair<std::string, std::string> cases[] = {
        {"${Decision_dec05_Title}", "${Decision_dec05_Title}"},
        {"Event_event08_Title", "${Event_event08_Title}"},
        {"", ""},
    };
    for (const auto& [title, expected] : cases)
        EXPECT_EQ(game::TitleTemplate(title), expected) << title;

    EventLogRow entry;
    entry.day = 7;
    entry.eventId = "event08";
    entry.eventTitle = "${Event_event08_Title}";
    entry.answer.title = "${Event_event08_Answer1}";
    game::TextRow row = game::EventLogPanelController::RowOf(entry);
    EXPECT_EQ(row.label, "${Day} 8   ${Event_event08_Title}");
    EXPECT_EQ(row.detail, "${Event_event08_Answer1}");
    EXPECT_EQ(row.name, "Event8_event08");
    // An event the list no longer holds is named by its id.
    entry.eventTitle.clear();
    EXPECT_EQ(game::EventLogPanelController::RowOf(entry).label, "${Day} 8   event08");
}

TEST(InsightTexts, FiguresAreWrittenInTheLanguageShown)
{
    const platform::NumberFormat de = German();
    const platform::NumberFormat& en = platform::NumberFormat::Invariant();
    struct Case
    {
        std::string text, english, german;
    };
    const Case cases[] = {
        {game::FigureText(18250.4f), "18,250", "18.250"},
        {game::SignedFigureText(1500.0f), "+1,500", "+1.500"},
        {game::SignedFigureText(-240.0f), "-240", "-240"},
        {game::DetailedFigureText(20.44f), "20.4", "20,4"},
        {game::SignedDetailedFigureText(5.25f), "+5.3", "+5,3"},
        // A change too small to show keeps no sign of its own.
        {game::SignedDetailedFigureText(-0.01f), "0.0", "0,0"},
        {game::SignedPercentText(-0.2f), "-20%", "-20 %"},
        {game::PercentText(0.068f), "6.8%", "6,8%"},
        {game::UiScaleOption::LabelTemplate(110), "${Settings_UiScale}   110%",
         "${Settings_UiScale}   110 %"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(en.FormatTokens(c.text), c.english) << c.text;
        EXPECT_EQ(de.FormatTokens(c.text), c.german) << c.text;
    }
}

TEST(InsightTexts, TheInterfaceSizeStepsUpAndWrapsAround)
{
    const std::pair<int32_t, int32_t> steps[] = {{80, 90},  {100, 110}, {110, 125}, {125, 150},
                                                 {150, 80}, {95, 100},  {0, 80},    {400, 80}};
    for (const auto& [from, to] : steps)
        EXPECT_EQ(game::UiScaleOption::Next(from), to) << from;
}

} // namespace
