/*
 * Turns the JSON text of the language file into language records. Read collects the problems it
 * meets in the caller's collector and gives a list only if it added none, so the result is a
 * complete list or nothing. Parse runs Read with a private collector and turns a rejection into an
 * exception that carries the first problem.
 */
#include "l10n/Language.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace game
{

std::optional<LanguageList> LanguageList::Read(std::string_view text, platform::DataProblems& problems)
{
    // The last argument turns parser exceptions off; broken text comes back as a discarded value
    // instead.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
    {
        problems.Add("", "not valid JSON");
        return std::nullopt;
    }
    if (!json.is_object())
    {
        problems.Add("", "the language file is not a JSON object");
        return std::nullopt;
    }
    // The collector may already hold problems from the caller, so success is judged by whether the
    // count grows during this call.
    const int before = problems.Count();
    // A missing or null member reads as an empty string without a problem, while any other type is
    // reported. The path is a ready prefix, so nested callers pass it with its trailing dot.
    auto str = [&](const nlohmann::json& object, const char* member, const std::string& path) -> std::string
    {
        auto it = object.find(member);
        if (it == object.end() || it->is_null())
            return {};
        if (!it->is_string())
        {
            problems.Add(path + member, "expected a string");
            return {};
        }
        return it->get<std::string>();
    };
    LanguageList list;
    list.version = str(json, "version", "");
    auto entries = json.find("result");
    if (entries == json.end() || !entries->is_array() || entries->empty())
    {
        problems.Add("result", "must be a non-empty list of languages");
        return std::nullopt;
    }
    for (size_t i = 0; i < entries->size(); ++i)
    {
        const std::string path = "result[" + std::to_string(i) + "].lang";
        const auto& entry = (*entries)[i];
        auto lang = entry.is_object() ? entry.find("lang") : entry.end();
        if (lang == entry.end() || !lang->is_object())
        {
            problems.Add(path, "missing or not an object");
            continue;
        }
        LanguageResult r;
        r.lang.langName = str(*lang, "langName", path + ".");
        r.lang.langKey = str(*lang, "langKey", path + ".");
        r.lang.version = str(*lang, "version", path + ".");
        r.lang.fontStyle = str(*lang, "fontStyle", path + ".");
        if (r.lang.langKey.empty())
            problems.Add(path + ".langKey", "is empty");
        if (auto texts = lang->find("result"); texts != lang->end() && !texts->is_null())
        {
            if (!texts->is_object())
                problems.Add(path + ".result", "expected an object of texts");
            else
                for (auto& [key, value] : texts->items())
                {
                    if (!value.is_null() && !value.is_string())
                        problems.Add(path + ".result." + key, "expected a string");
                    // A null text keeps its key with an empty string, which
                    // LanguageSystem::GetLanguageValue later answers like an absent key.
                    r.lang.result[key] = value.is_string() ? value.get<std::string>() : std::string();
                }
        }
        list.result.push_back(std::move(r));
    }
    // One bad entry rejects the whole list, but only here, after the loop, so that a single run
    // reports the problems of all entries.
    if (problems.Count() != before)
        return std::nullopt;
    return list;
}

LanguageList LanguageList::Parse(std::string_view text)
{
    std::vector<platform::DataProblem> list;
    platform::DataProblems problems("language file", &list);
    auto read = Read(text, problems);
    if (!read)
        throw std::runtime_error(list.empty() ? std::string("unreadable") : list.front().ToString());
    return std::move(*read);
}

} // namespace game
