// The shipped tutorial: the step data names the screens' eleven ids in the order the first game runs
// them, every step shows a text, and every delay is short.
#include "platform/Resources.h"
#include "tutorials/TutorialIds.h"
#include "tutorials/TutorialStepData.h"

#include <gtest/gtest.h>

namespace
{
using namespace game;

TEST(TutorialContent, TheStepsLeadThroughTheScreensInOrderAndEachSaysSomething)
{
    platform::Resources::SetDataRoot(OUTBREAK_SOURCE_DATA_DIR);
    auto data = LoadTutorialStepData();
    ASSERT_TRUE(data);
    const std::vector<std::string>& ids = tutorial_test::FirstGameIds();
    ASSERT_EQ(data->steps.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
    {
        const TutorialStep& s = data->steps[i];
        EXPECT_EQ(s.tutorialId, ids[i]);
        EXPECT_LE(s.delay, 2.0f) << s.tutorialId;
        bool speaks = false;
        for (const TutorialToolInfo& t : s.toolInfos)
            speaks = speaks || (t.toolType == TutorialToolType::CLICK_TOOLTIP &&
                                t.text.find("${") != std::string::npos);
        EXPECT_TRUE(speaks) << s.tutorialId << " has no speech bubble with a text";
    }
}

} // namespace
