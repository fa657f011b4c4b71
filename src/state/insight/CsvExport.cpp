/*
 * Turns a player record into two CSV texts and stores them as files. CountryCsv and WorldCsv each
 * write a header and then rows whose case columns come from the shared CaseFields, so the order of
 * the fields there must match both column arrays in the header. WriteCsvFiles makes the folder and
 * passes each text to WriteWhole, which reports failure as text and success as an empty string.
 */
#include "state/insight/CsvExport.h"

#include "state/PlayerInfo.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <system_error>

namespace game::Insight
{

namespace
{
// A date as yyyy-MM-dd (the saved game's dateTime without its time); empty for none.
std::string DateText(const std::optional<KDateTime>& date)
{
    if (!date)
        return {};
    std::string iso = date->ToIsoString();
    auto t = iso.find('T');
    return t == std::string::npos ? iso : iso.substr(0, t);
}

// A field as CSV wants it: quoted when it holds a separator, a quote or a line break.
std::string Field(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    // Quotes inside the field are doubled, so a"b becomes "a""b".
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

template <size_t N> void Header(std::string& out, const std::array<std::string_view, N>& columns)
{
    for (size_t i = 0; i < N; ++i)
    {
        if (i)
            out += ',';
        out += columns[i];
    }
    out += '\n';
}

// Writes 13 fields with no comma before or after them. WorldCsv puts the id in front to make 14,
// and CountryCsv appends 8 figures to make 21, the sizes of the two column arrays.
void CaseFields(std::string& out, const CountryCaseInfo& c)
{
    out += std::to_string(c.day);
    out += ',';
    out += DateText(c.date);
    out += ',';
    out += std::to_string(ToInt(c.phaseType));
    for (float v : {c.increaseRate, c.totalCaseCount, c.deathCount, c.recoveryCount, c.activeCaseCount,
                    c.criticalCaseCount, c.criticalCaseIncrement, c.totalCaseIncrement, c.deathIncrement,
                    c.recoveryIncrement})
    {
        out += ',';
        out += FloatText(v);
    }
}

std::string WriteWhole(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        // The inner scope closes the stream before the rename, because Windows may refuse to
        // rename a file that is still open.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return "cannot write " + temporary.string();
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the check below and not in
        // the destructor, where the error would be lost.
        file.flush();
        if (!file)
        {
            file.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return "cannot write " + temporary.string();
        }
    }
    std::error_code ec;
    // Replaces an earlier export in one step; until then the old file stays as it was.
    std::filesystem::rename(temporary, path, ec);
    if (ec)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "cannot write " + path.string() + ": " + ec.message();
    }
    return {};
}
} // namespace

std::string FloatText(float value)
{
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark is never a comma that would split the
    // field. It writes no terminator, hence the string is cut at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string CountryCsv(const PlayerInfo& record)
{
    std::string out;
    Header(out, kCountryCsvColumns);
    const CountryHistory* mine = record.FindCountryHistory(record.selectedCountryId);
    if (!mine)
        return out;
    // Money and adm records are paired by index, so the walk stops at the end of the shorter
    // history.
    const size_t days = std::min(record.economicalInfoHistory.size(), record.admInfoHistory.size());
    for (size_t i = 0; i < days; ++i)
    {
        const EconomicalInfo& e = record.economicalInfoHistory[i];
        const AdmInfo& a = record.admInfoHistory[i];
        const std::optional<KDateTime>& date = e.date ? e.date : a.date;
        int64_t index = date ? mine->olderCaseInfos.FirstIndexOfDate(*date) : -1;
        // A day with no date or no case record gets no row at all, not a row with blanks.
        if (index < 0)
            continue;
        CaseFields(out, mine->olderCaseInfos[static_cast<size_t>(index)]);
        for (float v : {e.totalMoney, e.income, e.expence, e.vaccineResearch, e.totalHealthCareCapacity,
                        e.upgratedRecoveryLevel, a.admValue, a.admIncrementValue})
        {
            out += ',';
            out += FloatText(v);
        }
        out += '\n';
    }
    return out;
}

std::string WorldCsv(const PlayerInfo& record)
{
    std::string out;
    Header(out, kWorldCsvColumns);
    // Each history's records by date, walked date by date in the record's country order.
    std::map<std::chrono::sys_days, std::vector<const CountryCaseInfo*>> byDate;
    for (const auto& h : record.countryHistories)
        for (const auto& c : h.olderCaseInfos)
            if (c.date)
                byDate[c.date->dateTime].push_back(&c);
    for (const auto& [date, list] : byDate)
        for (const CountryCaseInfo* c : list)
        {
            out += Field(c->_id);
            out += ',';
            CaseFields(out, *c);
            out += '\n';
        }
    return out;
}

std::string WriteCsvFiles(const PlayerInfo& record, const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        return "cannot make the folder " + folder.string() + (ec ? ": " + ec.message() : std::string());
    // The files are written one after the other, so when the second fails the new country.csv is
    // already in place.
    if (std::string error = WriteWhole(folder / kCountryCsvName, CountryCsv(record)); !error.empty())
        return error;
    return WriteWhole(folder / kWorldCsvName, WorldCsv(record));
}

} // namespace game::Insight
