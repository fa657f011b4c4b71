/*
 * Fills a panel with two lists taken from one stored book of finished games: best scores by
 * difficulty and the games themselves. Refresh loads the book and derives both lists and the
 * visibility of the messages and the clear button from it; Start and Clear both end in it. Labels
 * are built as ${...} text keys rather than finished words. The button listeners live from
 * OnEnable to OnDisable.
 */
#include "screens/menu/PastGamesPanel.h"

#include "platform/GameObject.h"
#include "platform/Numeric.h"
#include "platform/core/NumberFormat.h"
#include "screens/insight/BreakdownRows.h"
#include "screens/insight/GameInsight.h"
#include "sim/Enums.h"

#include <string>

namespace game
{

namespace
{
// A number that is no known difficulty gets the EASY key, so a row is never left without a label.
std::string DifficultyKey(int32_t difficulty)
{
    auto value = EnumFromInt<GameDifficulty>(difficulty);
    return "${Difficulty_" + std::string(value ? ToString(*value) : "EASY") + "}";
}

// Every number except 0 and 1 reads as won, so a new losing outcome needs its own case here.
std::string OutcomeKey(int32_t outcome)
{
    switch (outcome)
    {
    case 0:
        return "${PastGames_HealthSystemCrashed}";
    case 1:
        return "${PastGames_EconomicalSystemCrashed}";
    default:
        return "${PastGames_Won}";
    }
}
} // namespace

void PastGamesPanel::Start()
{
    Panel::Start();
    Refresh();
}

void PastGamesPanel::OnEnable()
{
    Panel::OnEnable();
    // A repeated enable keeps the existing listeners; adding them again would run each action
    // twice per click.
    if (!wires.empty())
        return;
    auto add = [this](KelmGames::UI::KButton* b, std::function<void()> fn)
    {
        if (b)
            wires.push_back({platform::Ref<KelmGames::UI::KButton>(b), b->OnClickEvent.Add(std::move(fn))});
    };
    add(clearButton.get(), [this] { Clear(); });
    add(closeButton.get(), [this] { HidePanelAnimated(); });
}

void PastGamesPanel::OnDisable()
{
    for (auto& w : wires)
        if (auto* b = w.button.get())
            b->OnClickEvent.Remove(w.id);
    wires.clear();
    Panel::OnDisable();
}

std::vector<TextRow> PastGamesPanel::BestRows(const PastGamesBook& book)
{
    std::vector<TextRow> rows;
    // The range 0 to 4 has to follow the number of difficulties, which SelectDifficultyManager
    // keeps as kDifficultyCount.
    for (int32_t d = 0; d <= 4; ++d)
    {
        TextRow row;
        row.label = DifficultyKey(d);
        // The test is for presence, so a best score of 0 is still shown as a figure.
        auto best = book.BestScore(d);
        row.value = best ? FigureText(*best) : "\xE2\x80\x94";
        row.name = "Best_" + std::string(ToString(static_cast<GameDifficulty>(d)));
        rows.push_back(std::move(row));
    }
    return rows;
}

TextRow PastGamesPanel::GameRow(const PastGameRecord& game)
{
    TextRow row;
    row.label = "${Country_" + game.country + "}   " + DifficultyKey(game.difficulty);
    row.detail = "${PastGames_Line}";
    row.params = {{"days", std::to_string(game.days)},
                  {"load", platform::NumberToken(platform::RoundedPercent(game.peakLoad))},
                  {"deaths", FigureText(game.deaths)},
                  {"date", game.endDate}};
    row.value = OutcomeKey(game.outcome);
    // The score is appended for wins only; a lost game shows just its outcome.
    if (game.IsWin())
        row.value += "   " + FigureText(game.score);
    row.note = game.endDate;
    row.valueColor = game.IsWin() ? platform::Color::Hex(0x3DBE78) : platform::Color::Hex(0xE5484D);
    return row;
}

void PastGamesPanel::Refresh()
{
    book.Load();
    const bool unreadable = book.IsUnreadable();
    if (auto* t = problemText.get())
        t->gameObject()->SetActive(unreadable);
    if (auto* b = clearButton.get())
        b->gameObject()->SetActive(unreadable);
    // An unreadable list is not reported as empty, so this text and the problem text never show
    // together.
    if (auto* t = emptyText.get())
        t->gameObject()->SetActive(!unreadable && book.Games().empty());
    if (auto* rows = bestRows.get())
        rows->Show(BestRows(book));
    if (auto* rows = gameRows.get())
    {
        std::vector<TextRow> list;
        // The book is walked from its end, which puts the last stored game in the first row.
        for (auto it = book.Games().rbegin(); it != book.Games().rend(); ++it)
        {
            list.push_back(GameRow(*it));
            // The row is already in the list when it is named, so numbering starts at Game1.
            list.back().name = "Game" + std::to_string(list.size());
        }
        rows->Show(list);
    }
}

void PastGamesPanel::Clear()
{
    // Refresh loads the book again, so the panel shows what storage holds after clearing.
    book.Clear();
    Refresh();
}

} // namespace game
