/*
 * Edits one record of a point data file as text, so that a change to one country touches one line.
 * SaveCountryMapPoint reads the file and hands its text to ReplaceCountryMapPoint, which works in
 * memory, cuts the text into (id, line) pairs, lets PutRecord place the new line and has JoinItems
 * build the text again. The list line and the indent constants serve both the reading and the
 * writing side, so the output is recognised on the next save. Failures come back as an empty
 * result or false with a reason in error.
 */
#include "map/points/CountryMapPointWriter.h"

#include "platform/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace game
{
namespace
{
constexpr std::string_view kListLine = "  \"mapPoints\": [";
constexpr std::string_view kItemIndent = "    ";

// A final newline adds no empty last line: "a\nb\n" gives two lines. ReplaceCountryMapPoint
// therefore tests for that newline separately.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The id of an item line ("    {...}," or "    {...}"); none when the line is not one record.
std::optional<std::string> ItemId(const std::string& line)
{
    if (line.rfind(kItemIndent, 0) != 0)
        return std::nullopt;
    std::string_view body(line);
    body.remove_prefix(kItemIndent.size());
    if (!body.empty() && body.back() == ',')
        body.remove_suffix(1);
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends in
    // the return of none below.
    auto item = nlohmann::json::parse(body, nullptr, false);
    if (!item.is_object() || !item.contains("_id") || !item["_id"].is_string())
        return std::nullopt;
    return item["_id"].get<std::string>();
}

std::string JoinItems(const std::vector<std::string>& items)
{
    std::string out = "{\n";
    out += kListLine;
    out += "\n";
    for (size_t i = 0; i < items.size(); ++i)
    {
        out += kItemIndent;
        out += items[i];
        // The comma depends on the place in the list, not on the item, so items must arrive
        // without one; the last gets only a newline.
        out += i + 1 < items.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

// Inserts or replaces the record in a list of (id, compact line) items.
void PutRecord(std::vector<std::pair<std::string, std::string>>& items, const CountryMapPoint& record)
{
    std::string line = FormatCountryMapPoint(record);
    // Only the first record with the id is replaced, and it keeps its place in the list.
    for (auto& item : items)
        if (item.first == record._id)
        {
            item.second = line;
            return;
        }
    // A sorted list stays sorted: "BE" goes between "AT" and "DE". In an unsorted list the new
    // record goes to the end, leaving the existing order alone.
    bool sorted = std::is_sorted(items.begin(), items.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
    auto at = items.end();
    if (sorted)
        at = std::find_if(items.begin(), items.end(),
                          [&](const auto& item) { return item.first > record._id; });
    items.insert(at, {record._id, line});
}
} // namespace

std::string FormatMapPointNumber(float value)
{
    // Rounding in double removes the float's noise: 0.1f is about 0.1000000015, which scales to
    // 1000.000015, rounds to 1000 and prints as 0.1.
    double rounded = std::round(static_cast<double>(value) * 10000.0) / 10000.0;
    // JSON has no notation for infinity or NaN, so both are written as zero.
    if (!std::isfinite(rounded))
        rounded = 0.0;
    rounded += 0.0; // -0.0 becomes 0.0
    // Fixed notation of the largest float needs 39 digits before the point, so 64 characters hold
    // any result.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

std::string FormatCountryMapPoint(const CountryMapPoint& record)
{
    // The braces and keys are written by hand because nlohmann::json sorts keys and would put
    // points before sprite. Its dump is used for the strings alone, to quote and escape them.
    std::string out = "{\"_id\":" + nlohmann::json(record._id).dump() +
                      ",\"sprite\":" + nlohmann::json(record.sprite).dump() + ",\"points\":[";
    for (size_t i = 0; i < record.points.size(); ++i)
    {
        if (i > 0)
            out += ",";
        out += "{\"x\":" + FormatMapPointNumber(record.points[i].x) +
               ",\"y\":" + FormatMapPointNumber(record.points[i].y) + "}";
    }
    out += "]}";
    return out;
}

std::optional<std::string> ReplaceCountryMapPoint(std::string_view fileText, const CountryMapPoint& record,
                                                  std::string& error)
{
    // An empty id is refused because the code below uses it to mark records that have no usable
    // id.
    if (record._id.empty())
    {
        error = "the record has no country id";
        return std::nullopt;
    }
    // The ordered variant keeps each record's keys in file order when they are dumped again below.
    auto doc = nlohmann::ordered_json::parse(fileText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("mapPoints") || !doc["mapPoints"].is_array())
    {
        error = "not a map point file (a JSON object with a \"mapPoints\" list)";
        return std::nullopt;
    }

    // The file's own layout (one record a line): keep every other line as it stands.
    auto lines = SplitLines(fileText);
    // The text must have exactly the frame that JoinItems writes. Four lines are the least: the
    // two opening and the two closing ones, with an empty list.
    bool layout = doc.size() == 1 && lines.size() >= 4 && lines[0] == "{" && lines[1] == kListLine &&
                  lines[lines.size() - 2] == "  ]" && lines.back() == "}" && !fileText.empty() &&
                  fileText.back() == '\n';
    std::vector<std::pair<std::string, std::string>> items;
    if (layout)
    {
        // Skips the two opening and two closing lines: of six lines, 2 and 3 are records. One line
        // that is not a record gives up the whole line-by-line reading.
        for (size_t i = 2; i + 2 < lines.size() && layout; ++i)
        {
            auto id = ItemId(lines[i]);
            if (!id)
            {
                layout = false;
                break;
            }
            std::string body = lines[i].substr(kItemIndent.size());
            if (!body.empty() && body.back() == ',')
                body.pop_back();
            items.emplace_back(*id, body);
        }
        // The lines must account for as many records as the parser found in the list.
        if (layout && items.size() != doc["mapPoints"].size())
            layout = false;
    }
    if (!layout)
    {
        // Another layout: write every record again in the file's usual one-a-line form.
        items.clear();
        for (const auto& item : doc["mapPoints"])
        {
            std::string id = item.is_object() && item.contains("_id") && item["_id"].is_string()
                                 ? item["_id"].get<std::string>()
                                 : std::string();
            // A record without a string id is kept under an empty one, which can't match the
            // record being saved.
            items.emplace_back(id, item.dump());
        }
    }
    PutRecord(items, record);
    std::vector<std::string> bodies;
    bodies.reserve(items.size());
    for (auto& item : items)
        bodies.push_back(std::move(item.second));
    return JoinItems(bodies);
}

bool SaveCountryMapPoint(const std::filesystem::path& file, const CountryMapPoint& record, std::string& error)
{
    auto text = platform::Resources::ReadFile(file);
    if (!text)
    {
        error = "cannot read " + file.string();
        return false;
    }
    // A refusal here comes before anything is written, so the file is untouched.
    auto updated = ReplaceCountryMapPoint(*text, record, error);
    if (!updated)
    {
        error = file.string() + ": " + error;
        return false;
    }
    // Beside the file, so that the rename stays on one file system and replaces it in one step.
    std::filesystem::path temp = file;
    // The process id keeps two programs saving at once from sharing a temporary file.
    temp += ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = "cannot write " + temp.string();
        return false;
    }
    const char* data = updated->data();
    size_t left = updated->size();
    bool ok = true;
    while (left > 0)
    {
        // write may take fewer bytes than asked, so the loop moves on by the count it returns
        // until nothing is left.
        ssize_t n = ::write(fd, data, left);
        if (n < 0)
        {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the real name
    // on an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok)
        std::filesystem::rename(temp, file, ec);
    if (!ok || ec)
    {
        // The old file is still in place here; only the temporary one is removed.
        std::filesystem::remove(temp, ec);
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace game
