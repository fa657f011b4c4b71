/*
 * Turns the JSON lines of finished games into grouped statistics and writes those as text tables
 * or as one JSON object. ParseGameResult makes a record of a line; Summarise picks the records of
 * each group, lets MakeRow reduce them to a row, and then goes through all games once more to
 * count event answers and repeats. The two writers only read the finished data, so a new figure
 * has to be gathered in Summarise or MakeRow first. Medians stay optional throughout, so that a
 * group without values shows a dash or null and not a misleading zero.
 */
#include "BalanceSummary.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace tool
{

namespace
{
// Both limits also appear as numbers in field names, JSON keys and table texts, which have to
// change along with them.
constexpr int32_t kLateLossDay = 90;  // a loss after this day is a loss of the later game
constexpr int32_t kRepeatWindow = 30; // an event given again within this many days repeats
} // namespace

// The members read with at() are required: a missing one or a wrong type throws, and the catch
// turns that into no result. The members looked up with find() may be absent and then keep their
// defaults.
std::optional<GameResult> ParseGameResult(const std::string& jsonLine)
{
    // The last argument turns parse exceptions off; bad syntax, an empty line included, comes back
    // as a discarded value instead.
    auto j = nlohmann::json::parse(jsonLine, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    try
    {
        GameResult r;
        r.country = j.at("country").get<std::string>();
        r.difficulty = j.at("difficulty").get<std::string>();
        r.strategy = j.at("strategy").get<std::string>();
        r.seed = j.at("seed").get<uint64_t>();
        r.outcome = j.at("outcome").get<std::string>();
        r.day = j.at("day").get<int32_t>();
        r.score = j.at("score").get<double>();
        // A null or any other non-integer leaves the field empty without refusing the line, so the
        // game just stays out of the research median.
        if (auto it = j.find("firstResearchDay"); it != j.end() && it->is_number_integer())
            r.firstResearchDay = it->get<int32_t>();
        if (auto it = j.find("answersChosen"); it != j.end())
            r.answersChosen = it->get<std::vector<std::string>>();
        if (auto it = j.find("answerDays"); it != j.end())
            r.answerDays = it->get<std::vector<int32_t>>();
        if (auto it = j.find("eventKinds"); it != j.end())
        {
            // A missing kind counts as 0, but an eventKinds that is not an object throws and the
            // line is refused. Summarise and both writers rely on this order of the three slots.
            r.eventKinds[0] = it->value("GOOD", 0);
            r.eventKinds[1] = it->value("BAD", 0);
            r.eventKinds[2] = it->value("TROLL", 0);
        }
        return r;
    }
    catch (const nlohmann::json::exception&)
    {
        return std::nullopt;
    }
}

// Takes a copy because it sorts. For 10, 40, 20, 30 the sorted middle index is 2, so the result is
// (20 + 30) / 2 = 25.
std::optional<double> Median(std::vector<double> values)
{
    // Must come first: with no values, mid - 1 below would wrap round and read outside the vector.
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    size_t mid = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[mid];
    return (values[mid - 1] + values[mid]) / 2.0;
}

namespace
{

// Reduces one group of games to its figures; the caller fills in the labels. A game falls into
// exactly one of wins, health crashes, economy crashes and unfinished, so these four add up to
// games.
SummaryRow MakeRow(const std::vector<const GameResult*>& games)
{
    SummaryRow row;
    std::vector<double> days, winDays, lossDays, scores, research;
    for (auto* g : games)
    {
        ++row.games;
        days.push_back(g->day);
        // Taken before wins and losses part ways, so this median covers all games that have such a
        // day, whatever their outcome.
        if (g->firstResearchDay)
            research.push_back(*g->firstResearchDay);
        if (g->IsWin())
        {
            ++row.wins;
            winDays.push_back(g->day);
            scores.push_back(g->score);
            // Without this a win would go on to the outcome chain below and be counted as
            // unfinished too.
            continue;
        }
        if (g->outcome == "HealthSystemCrashed")
            ++row.healthCrashes;
        else if (g->outcome == "EconomicalSystemCrashed")
            ++row.economyCrashes;
        else
            ++row.unfinished;
        // Games counted as unfinished just above are not losses, so their day stays out of the
        // loss median.
        if (g->IsLoss())
        {
            lossDays.push_back(g->day);
            // A loss on day 90 is not counted, one on day 91 is.
            if (g->day > kLateLossDay)
                ++row.lossesAfterDay90;
        }
    }
    // A fraction: 3 wins in 4 games give 0.75, which RowLine turns into 75.0%. An empty group gets
    // 0 in place of the undefined 0 / 0.
    row.winRate = row.games ? double(row.wins) / row.games : 0.0;
    row.medianDay = Median(days);
    row.medianWinDay = Median(winDays);
    row.medianScore = Median(scores);
    row.medianLossDay = Median(lossDays);
    row.medianFirstResearchDay = Median(research);
    return row;
}

// The format arrives as a parameter, so fmt cannot check it at compile time and needs it wrapped
// in runtime().
std::string OrDash(const std::optional<double>& v, const char* format)
{
    return v ? fmt::format(fmt::runtime(format), *v) : std::string("-");
}

// A default-constructed JSON value is null, so the key stays in the output even when there is no
// figure.
nlohmann::ordered_json OrNull(const std::optional<double>& v)
{
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json();
}

// An empty label is left out: difficulty rows have no country, per-country rows no difficulty, and
// cells have both. The ordered type keeps the keys in the order they are set.
nlohmann::ordered_json RowJson(const SummaryRow& row)
{
    nlohmann::ordered_json j;
    if (!row.difficulty.empty())
        j["difficulty"] = row.difficulty;
    j["strategy"] = row.strategy;
    if (!row.country.empty())
        j["country"] = row.country;
    j["games"] = row.games;
    j["wins"] = row.wins;
    j["winRate"] = row.winRate;
    j["medianDay"] = OrNull(row.medianDay);
    j["medianWinDay"] = OrNull(row.medianWinDay);
    j["medianScore"] = OrNull(row.medianScore);
    j["medianLossDay"] = OrNull(row.medianLossDay);
    j["lossesAfterDay90"] = row.lossesAfterDay90;
    j["medianFirstResearchDay"] = OrNull(row.medianFirstResearchDay);
    j["outcomes"] = {{"VaccineResearchCompleted", row.wins},
                     {"HealthSystemCrashed", row.healthCrashes},
                     {"EconomicalSystemCrashed", row.economyCrashes},
                     {"none", row.unfinished}};
    return j;
}

std::string RowLine(const std::string& first, const std::string& second, const SummaryRow& row)
{
    // The column widths must match the header in SummaryTable. The win rate takes 6 characters
    // plus the percent sign, which makes the 7 of its heading.
    return fmt::format("{:<10} {:<9} {:>5} {:>6.1f}% {:>7} {:>7} {:>12} {:>6} {:>6} {:>6} {:>6} {:>6}\n",
                       first, second, row.games, row.winRate * 100.0, OrDash(row.medianDay, "{:.1f}"),
                       OrDash(row.medianWinDay, "{:.1f}"), OrDash(row.medianScore, "{:.0f}"), row.wins,
                       row.healthCrashes, row.economyCrashes, row.unfinished, row.lossesAfterDay90);
}

// "event07:2" → "event07"; the whole text when it has no colon.
std::string EventOf(const std::string& answer)
{
    // Cuts at the last colon, so an event id may hold colons itself: "a:b:2" gives "a:b". Without
    // a colon rfind returns npos, which substr takes as the full length.
    return answer.substr(0, answer.rfind(':'));
}

} // namespace

BalanceSummaryData Summarise(const std::vector<GameResult>& results,
                             const std::vector<std::string>& difficulties,
                             const std::vector<std::string>& strategies,
                             const std::vector<std::string>& countries, const std::string& countryStrategy,
                             const std::vector<std::string>& answerIds)
{
    BalanceSummaryData out;
    out.countryStrategy = countryStrategy;
    out.countries = countries;
    out.difficulties = difficulties;
    out.strategies = strategies;
    // Goes through all results for each row and collects pointers, not copies; they are used only
    // until MakeRow returns. The parameter is auto because each filter lambda has its own type.
    auto rowOf = [&](auto keep)
    {
        std::vector<const GameResult*> games;
        for (auto& r : results)
            if (keep(r))
                games.push_back(&r);
        return MakeRow(games);
    };
    for (auto& d : difficulties)
        for (auto& s : strategies)
        {
            SummaryRow row = rowOf([&](const GameResult& r) { return r.difficulty == d && r.strategy == s; });
            row.difficulty = d;
            row.strategy = s;
            out.byDifficultyAndStrategy.push_back(row);
        }
    for (auto& c : countries)
    {
        // This row puts all difficulties together, so its figures depend on which ones were
        // played.
        SummaryRow row =
            rowOf([&](const GameResult& r) { return r.country == c && r.strategy == countryStrategy; });
        row.country = c;
        row.strategy = countryStrategy;
        out.byCountry.push_back(row);
    }
    // Strategy is the outer loop and difficulty the inner one: with 2 strategies, 3 countries and
    // 5 difficulties, the first 5 of the 30 rows belong to the first strategy and country. A
    // combination without results still gets a row, with 0 games.
    for (auto& s : strategies)
        for (auto& c : countries)
            for (auto& d : difficulties)
            {
                SummaryRow row = rowOf([&](const GameResult& r)
                                       { return r.country == c && r.difficulty == d && r.strategy == s; });
                row.country = c;
                row.difficulty = d;
                row.strategy = s;
                out.cells.push_back(row);
            }

    // Answers: offered when their event was shown in a game (each game once), chosen, chosen in wins.
    std::map<std::string, AnswerUse> uses;
    // Fixes the order of the report, which the map uses cannot do as it sorts by key. Known ids
    // come first, then others as the games bring them up.
    std::vector<std::string> order = answerIds;
    std::map<std::string, std::vector<std::string>> answersOfEvent;
    for (auto& id : answerIds)
        answersOfEvent[EventOf(id)].push_back(id);
    for (auto& r : results)
    {
        for (size_t k = 0; k < 3; ++k)
            out.eventKinds[k] += r.eventKinds[k];
        out.eventsShown += r.eventKinds[0] + r.eventKinds[1] + r.eventKinds[2];
        // These three belong to one game: repeats are not looked for across games, and an event
        // met twice still counts as offered once.
        std::set<std::string> shownEvents;
        std::map<std::string, int32_t> lastDay;
        bool repeated = false;
        for (size_t i = 0; i < r.answersChosen.size(); ++i)
        {
            const std::string& a = r.answersChosen[i];
            // The map lookup spares the linear search for answers already met. The search is still
            // needed, since a known id has no entry in uses at first and would otherwise be listed
            // twice.
            if (!uses.count(a) && std::find(order.begin(), order.end(), a) == order.end())
            {
                order.push_back(a);
                answersOfEvent[EventOf(a)].push_back(a);
            }
            AnswerUse& use = uses[a];
            ++use.chosen;
            if (r.IsWin())
                ++use.chosenInWins;
            shownEvents.insert(EventOf(a));
            // The list of days may be shorter than the list of answers. Answers without a day are
            // counted as chosen but take no part in the repeat check.
            if (i < r.answerDays.size())
            {
                // try_emplace leaves an existing entry alone, so on a repeat the iterator still
                // gives the earlier day.
                auto [it, first] = lastDay.try_emplace(EventOf(a), r.answerDays[i]);
                if (!first)
                {
                    // The gap runs from the last time, not the first: days 10, 35 and 70 give gaps
                    // of 25 and 35, which is one repeat. A gap of exactly 30 is none.
                    if (r.answerDays[i] - it->second < kRepeatWindow)
                    {
                        ++out.repeatsWithin30Days;
                        repeated = true;
                    }
                    it->second = r.answerDays[i];
                }
            }
        }
        if (repeated)
            ++out.gamesWithRepeat;
        // Credits all listed answers of a shown event, also those not chosen. It runs after the
        // loop above, so that answers first met in this game are already listed under their event.
        for (auto& e : shownEvents)
            for (auto& a : answersOfEvent[e])
                ++uses[a].offered;
    }
    for (auto& a : order)
    {
        // Indexing creates a zeroed entry for an answer that no game offered, so it is reported
        // with zeros.
        AnswerUse use = uses[a];
        use.answer = a;
        out.answers.push_back(use);
    }
    return out;
}

std::string SummaryTable(const BalanceSummaryData& summary)
{
    // Shared by both tables so that their columns line up; only the first heading differs.
    const char* header = "{:<10} {:<9} {:>5} {:>7} {:>7} {:>7} {:>12} {:>6} {:>6} {:>6} {:>6} {:>6}\n";
    std::string out = fmt::format(fmt::runtime(header), "difficulty", "strategy", "games", "win", "med.day",
                                  "win.day", "med.score", "won", "health", "money", "none", ">d90");
    for (auto& row : summary.byDifficultyAndStrategy)
        out += RowLine(row.difficulty, row.strategy, row);
    out += fmt::format("\nper country, strategy {}:\n", summary.countryStrategy);
    out += fmt::format(fmt::runtime(header), "country", "strategy", "games", "win", "med.day", "win.day",
                       "med.score", "won", "health", "money", "none", ">d90");
    for (auto& row : summary.byCountry)
        out += RowLine(row.country, row.strategy, row);
    int never = 0, neverInWins = 0;
    for (auto& a : summary.answers)
    {
        // A comparison adds 0 or 1. An answer that was not given at all counts in both numbers.
        never += a.chosen == 0;
        neverInWins += a.chosenInWins == 0;
    }
    out += fmt::format(
        "\nevents shown {} (good {}, bad {}, troll {}); given again within 30 days: {} times in {} "
        "games\nanswers: {}, never given {}, never given in a won game {}\n",
        summary.eventsShown, summary.eventKinds[0], summary.eventKinds[1], summary.eventKinds[2],
        summary.repeatsWithin30Days, summary.gamesWithRepeat, summary.answers.size(), never, neverInWins);
    return out;
}

// Carries more than the text tables: the seeds, the cells and the figures for each answer appear
// only here.
std::string SummaryJson(const BalanceSummaryData& summary)
{
    nlohmann::ordered_json j;
    j["seeds"] = summary.seeds;
    j["countries"] = summary.countries;
    j["difficulties"] = summary.difficulties;
    j["strategies"] = summary.strategies;
    auto rows = [](const std::vector<SummaryRow>& list)
    {
        auto a = nlohmann::ordered_json::array();
        for (auto& row : list)
            a.push_back(RowJson(row));
        return a;
    };
    j["byDifficultyAndStrategy"] = rows(summary.byDifficultyAndStrategy);
    j["countryStrategy"] = summary.countryStrategy;
    j["byCountry"] = rows(summary.byCountry);
    j["cells"] = rows(summary.cells);
    // The JSON library makes an object, not an array, of a brace list whose elements are all pairs
    // starting with a string.
    j["events"] = {
        {"shown", summary.eventsShown},
        {"kinds",
         {{"GOOD", summary.eventKinds[0]}, {"BAD", summary.eventKinds[1]}, {"TROLL", summary.eventKinds[2]}}},
        {"repeatsWithin30Days", summary.repeatsWithin30Days},
        {"gamesWithRepeat", summary.gamesWithRepeat}};
    auto answers = nlohmann::ordered_json::array();
    for (auto& a : summary.answers)
        answers.push_back({{"answer", a.answer},
                           {"offered", a.offered},
                           {"chosen", a.chosen},
                           {"chosenInWins", a.chosenInWins}});
    j["answers"] = answers;
    // Without an indent argument dump() writes no line breaks, so the whole summary is a single
    // line.
    return j.dump();
}

} // namespace tool
