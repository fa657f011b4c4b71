// WorldStatFixture: a headless canvas with the world statistics list (a scroll view whose content
// stacks 100-unit rows), its two scroll hints, and helpers that make countries and case records.
#pragma once

#include "support/HeadlessFixture.h"

#include "platform/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "screens/worldstat/CountryListItemController.h"
#include "screens/worldstat/WorldStatPanelFiller.h"
#include "sim/CountryExtensions.h"

#include <optional>
#include <string>
#include <vector>

namespace worldstat_test
{

// Builds the data and the scene that the list tests run on. Small helpers make countries, case
// records and a row's objects, while the fixture assembles a canvas, a masked scroll view and the
// filler, then gives tests direct pointers to them. Records pass through Fill to the filler, which
// has made its rows with RowTemplate, and tests read the result back twice: from the filler's own
// list and from the content's children.
inline game::Country MakeCountry(const std::string& id)
{
    game::Country c;
    c._id = id;
    // The name is a lookup key rather than display text: "AAA" gives "${Country_AAA}", and a row
    // test expects that exact string.
    c.info.name = "${Country_" + id + "}";
    return c;
}

inline game::CountryCaseInfo MakeRecord(const std::string& id, float total, float death = 0,
                                        float recovery = 0)
{
    game::CountryCaseInfo r;
    r._id = id;
    r.totalCaseCount = total;
    r.deathCount = death;
    r.recoveryCount = recovery;
    return r;
}

// Makes one row: a background with the name, flag and three count texts.
inline void RowTemplate(platform::GameObject& row)
{
    using namespace platform;
    row.AddComponent<RectTransform>()->sizeDelta = {800, 100};
    // The stack controls the row heights, so this value decides the height of the list: eight rows
    // make 800 units, enough to scroll in the 300-unit view.
    row.AddComponent<LayoutElement>()->preferredHeight = 100;
    auto* item = row.AddComponent<game::CountryListItemController>();
    item->view.background = row.AddComponent<Image>();
    auto child = [&](const char* name)
    {
        GameObject* o = row.AddChild(name);
        o->AddComponent<RectTransform>();
        return o;
    };
    item->view.nameText = child("Name")->AddComponent<game::KText>();
    item->view.flagImage = child("Flag")->AddComponent<Image>();
    item->view.totalCaseText = child("Total")->AddComponent<Text>();
    item->view.deathText = child("Death")->AddComponent<Text>();
    item->view.recoveryText = child("Recovery")->AddComponent<Text>();
}

class WorldStatFixture : public testing_support::HeadlessFixture
{
protected:
    platform::GameObject* canvas = nullptr;
    platform::GameObject* content = nullptr;
    platform::ScrollRect* scroll = nullptr;
    platform::Image* leftArrow = nullptr;
    platform::Image* rightArrow = nullptr;
    game::WorldStatPanelFiller* filler = nullptr;
    // Empty means that there is no player country. The source set in SetUp reads this member on
    // each call, so a test can change it halfway through.
    std::optional<std::string> selectedCountry;

    void SetUp() override
    {
        using namespace platform;
        HeadlessFixture::SetUp();
        UISystem::Install();
        // The current renderer is a member of this fixture, so TearDown has to unset it before the
        // fixture goes away.
        Renderer::SetCurrent(&renderer);
        Screen::SetSize(1920, 1080);
        game::CountryExtensions::SetSelectedCountrySource([this] { return selectedCountry; });
        LoadScene("WorldStat",
                  [this](Scene& s)
                  {
                      canvas = s.CreateObject("Canvas");
                      canvas->AddComponent<RectTransform>();
                      canvas->AddComponent<Canvas>();
                      GameObject* list = canvas->AddChild("List");
                      list->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {800, 300});
                      GameObject* viewport = list->AddChild("Viewport");
                      viewport->AddComponent<RectTransform>()->Stretch();
                      viewport->AddComponent<RectMask2D>();
                      content = viewport->AddChild("Content");
                      auto* crt = content->AddComponent<RectTransform>();
                      // Both anchors lie on the viewport's top edge and the pivot is at the top
                      // too, so the content spans the full width and grows downwards as rows are
                      // added.
                      crt->anchorMin = {0, 1};
                      crt->anchorMax = {1, 1};
                      crt->pivot = {0.5f, 1};
                      crt->sizeDelta = {0, 0};
                      auto* stack = content->AddComponent<VerticalLayoutGroup>();
                      stack->childControlWidth = stack->childControlHeight = true;
                      stack->childForceExpandWidth = true;
                      // Takes the content's height from the stacked rows. Without it the height
                      // would stay at the zero set above and there would be nothing to scroll.
                      content->AddComponent<ContentSizeFitter>()->fitHeight = true;
                      scroll = list->AddComponent<ScrollRect>();
                      scroll->content = crt;
                      scroll->viewport = viewport->GetComponent<RectTransform>();
                      auto arrow = [&](const char* name)
                      {
                          GameObject* o = canvas->AddChild(name);
                          o->AddComponent<RectTransform>();
                          return o->AddComponent<Image>();
                      };
                      leftArrow = arrow("LeftArrow");
                      rightArrow = arrow("RightArrow");
                      filler = list->AddComponent<game::WorldStatPanelFiller>();
                      filler->scrollRect = scroll;
                      filler->contentTransform = crt;
                      filler->listItemTemplate = RowTemplate;
                      filler->leftArrow = leftArrow;
                      filler->rightArrow = rightArrow;
                  });
        // One frame passes before the test body, so tests begin with a scene that has already been
        // updated once.
        Step(1);
    }

    void TearDown() override
    {
        // The source captures this fixture, so it is replaced before the fixture is destroyed; a
        // later call would otherwise read a dead object.
        game::CountryExtensions::SetSelectedCountrySource({});
        HeadlessFixture::TearDown();
        // Comes after the base teardown, so a renderer is still current while the base does its
        // work.
        platform::Renderer::SetCurrent(nullptr);
    }

    // Rows for the ids, each given its record.
    void Fill(const std::vector<game::CountryCaseInfo>& records)
    {
        // Every row exists before the first record is sent, because Notify returns false for a
        // country without a row. The ids must differ, since CreateIfNotExist returns false for a
        // repeated one. Record order becomes creation order, which ties rely on.
        for (const auto& r : records)
            ASSERT_TRUE(filler->CreateIfNotExist(MakeCountry(r._id)));
        for (const auto& r : records)
            ASSERT_TRUE(filler->Notify(r));
    }

    // The country ids in list order.
    std::vector<std::string> ListOrder() const
    {
        std::vector<std::string> ids;
        // Each row is used without a null check, so call this only while all the listed rows are
        // alive.
        for (const auto& row : filler->worldStatList)
            ids.push_back(row.get()->GetCountry()._id);
        return ids;
    }

    // The country ids of the content's children in display order.
    std::vector<std::string> DisplayOrder() const
    {
        std::vector<std::string> ids;
        // Children without a row controller are skipped, so the result holds rows alone.
        for (const auto& child : content->children())
            if (auto* item = child->GetComponent<game::CountryListItemController>())
                ids.push_back(item->GetCountry()._id);
        return ids;
    }

    // Has the same size as the screen set in SetUp; change the two together.
    platform::HeadlessRenderer renderer{1920, 1080};
};

} // namespace worldstat_test
