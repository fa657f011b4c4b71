#include "platform/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace platform
{
namespace
{
bool TakesValue(OptionKind kind)
{
    return kind != OptionKind::Flag;
}

std::string ValueShape(const OptionSpec& spec)
{
    switch (spec.kind)
    {
    case OptionKind::Integer:
        if (spec.max == std::numeric_limits<int64_t>::max())
            return fmt::format("a whole number of at least {}", spec.min);
        return fmt::format("a whole number from {} to {}", spec.min, spec.max);
    case OptionKind::Unsigned:
        return "a whole number from 0 to 18446744073709551615";
    case OptionKind::Number:
        return "a number";
    case OptionKind::Size:
        return fmt::format("WIDTHxHEIGHT, each from {} to {}", spec.min, spec.max);
    default:
        return "a value";
    }
}

// The error of a value that does not fit the option; empty when it fits.
std::string CheckValue(const OptionSpec& spec, const std::string& value)
{
    auto bad = [&] { return fmt::format("{}: '{}' is not {}", spec.name, value, ValueShape(spec)); };
    switch (spec.kind)
    {
    case OptionKind::Flag:
    case OptionKind::Text:
        return {};
    case OptionKind::Path:
        return value.empty() ? fmt::format("{}: needs a file or folder, not an empty word", spec.name)
                             : std::string();
    case OptionKind::Integer:
    {
        auto v = ParseInteger(value);
        return v && *v >= spec.min && *v <= spec.max ? std::string() : bad();
    }
    case OptionKind::Unsigned:
    {
        uint64_t v = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        return !value.empty() && ec == std::errc() && end == value.data() + value.size() ? std::string()
                                                                                         : bad();
    }
    case OptionKind::Number:
    {
        char* end = nullptr;
        double v = value.empty() ? NAN : std::strtod(value.c_str(), &end);
        bool whole = end && *end == '\0';
        return whole && std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() ? std::string()
                                                                                              : bad();
    }
    case OptionKind::Size:
    {
        auto s = ParseSize(value);
        return s && s->first >= spec.min && s->first <= spec.max && s->second >= spec.min &&
                       s->second <= spec.max
                   ? std::string()
                   : bad();
    }
    }
    return {};
}

// troff text: backslashes, leading dots and quotes escaped, hyphens of options kept as hyphens.
std::string Roff(std::string_view text)
{
    std::string out;
    bool lineStart = true;
    for (char c : text)
    {
        if (lineStart && (c == '.' || c == '\''))
            out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

// Paragraphs of a description as troff: blank lines start a new paragraph, indented lines are kept
// as they are (lists and examples).
std::string RoffParagraphs(std::string_view text)
{
    std::string out;
    std::istringstream in{std::string(text)};
    bool verbatim = false;
    for (std::string line; std::getline(in, line);)
    {
        bool indented = !line.empty() && line[0] == ' ';
        if (line.empty())
        {
            if (verbatim)
                out += ".fi\n";
            verbatim = false;
            out += ".PP\n";
            continue;
        }
        if (indented && !verbatim)
        {
            out += ".nf\n";
            verbatim = true;
        }
        else if (!indented && verbatim)
        {
            out += ".fi\n";
            verbatim = false;
        }
        out += Roff(line) + "\n";
    }
    if (verbatim)
        out += ".fi\n";
    return out;
}

// A synopsis wrapped by hand for --help is one line in the manual page (troff wraps it).
std::string OneLine(std::string_view text)
{
    std::string out;
    for (char c : text)
    {
        bool space = c == '\n' || c == ' ';
        if (space && (out.empty() || out.back() == ' '))
            continue;
        out += space ? ' ' : c;
    }
    return out;
}

std::string OptionWords(const OptionSpec& o)
{
    std::string words = o.name;
    if (!o.alias.empty())
        words = o.alias + ", " + words;
    if (TakesValue(o.kind))
        words += " " + (o.valueName.empty() ? std::string("VALUE") : o.valueName);
    return words;
}

void AppendOptions(std::string& out, const OptionTable& table)
{
    size_t width = 0;
    for (const auto& o : table.options)
        if (!o.hidden)
            width = std::max(width, OptionWords(o).size());
    for (const auto& o : table.options)
    {
        if (o.hidden)
            continue;
        auto words = OptionWords(o);
        // Help texts are wrapped by hand in the tables: continuation lines line up under the first.
        std::string help = o.help;
        std::string indent(width + 4, ' ');
        for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
            help.insert(at + 1, indent);
        out += fmt::format("  {:<{}}  {}\n", words, width, help);
    }
}

void AppendRoffOptions(std::string& out, const OptionTable& table)
{
    for (const auto& o : table.options)
    {
        if (o.hidden)
            continue;
        out += ".TP\n";
        std::string head = "\\fB" + Roff(o.name) + "\\fR";
        if (!o.alias.empty())
            head = "\\fB" + Roff(o.alias) + "\\fR, " + head;
        if (TakesValue(o.kind))
            head += " \\fI" + Roff(o.valueName.empty() ? std::string("VALUE") : o.valueName) + "\\fR";
        out += head + "\n";
        std::string help = o.help;
        for (auto& c : help)
            if (c == '\n')
                c = ' ';
        out += Roff(help) + "\n";
    }
}
} // namespace

const OptionSpec* OptionTable::Find(std::string_view n) const
{
    for (const auto& o : options)
        if (o.name == n || (!o.alias.empty() && o.alias == n))
            return &o;
    return nullptr;
}

std::optional<int64_t> ParseInteger(std::string_view text)
{
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::optional<std::pair<int64_t, int64_t>> ParseSize(std::string_view text)
{
    auto x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    auto w = ParseInteger(text.substr(0, x));
    auto h = ParseInteger(text.substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    return std::make_pair(*w, *h);
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<const OptionTable*>& tables,
                                              const std::vector<std::string>& args, std::string& error)
{
    auto find = [&](std::string_view name) -> const OptionSpec*
    {
        for (const auto* t : tables)
            if (const auto* o = t->Find(name))
                return o;
        return nullptr;
    };
    CommandLine cmd;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        if (optionsEnded || a.size() < 2 || a[0] != '-')
        {
            cmd.words.push_back(a);
            continue;
        }
        if (a == "--")
        {
            optionsEnded = true;
            continue;
        }
        auto eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
        std::string name = a.substr(0, eq);
        const OptionSpec* spec = find(name);
        if (!spec)
        {
            error = fmt::format("unknown option '{}' (see --help)", name);
            return std::nullopt;
        }
        std::string value;
        if (TakesValue(spec->kind))
        {
            if (eq != std::string::npos)
                value = a.substr(eq + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
            {
                error = fmt::format("{}: needs {} after it", spec->name,
                                    spec->valueName.empty() ? std::string("a value") : spec->valueName);
                return std::nullopt;
            }
            if (auto problem = CheckValue(*spec, value); !problem.empty())
            {
                error = problem;
                return std::nullopt;
            }
        }
        else if (eq != std::string::npos)
        {
            error = fmt::format("{}: takes no value", spec->name);
            return std::nullopt;
        }
        if (cmd.Has(spec->name))
        {
            error = fmt::format("{}: given twice", spec->name);
            return std::nullopt;
        }
        cmd.values.emplace_back(spec->name, std::move(value));
    }
    // --help and --version answer whatever else is on the line.
    if (!cmd.Has("--help") && !cmd.Has("--version") && !tables.empty())
    {
        const OptionTable& own = *tables.front();
        if (cmd.words.size() > own.maxWords)
        {
            error = fmt::format("unexpected argument '{}' (see --help)", cmd.words[own.maxWords]);
            return std::nullopt;
        }
        if (cmd.words.size() < own.minWords)
        {
            error = fmt::format("missing arguments: usage: {} {}", own.name, own.synopsis);
            return std::nullopt;
        }
    }
    return cmd;
}

bool CommandLine::Has(std::string_view name) const
{
    for (const auto& [n, v] : values)
        if (n == name)
            return true;
    return false;
}

std::optional<std::string> CommandLine::Value(std::string_view name) const
{
    for (const auto& [n, v] : values)
        if (n == name)
            return v;
    return std::nullopt;
}

std::optional<int64_t> CommandLine::Integer(std::string_view name) const
{
    auto v = Value(name);
    return v ? ParseInteger(*v) : std::nullopt;
}

std::optional<uint64_t> CommandLine::Unsigned(std::string_view name) const
{
    auto v = Value(name);
    if (!v)
        return std::nullopt;
    uint64_t out = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || end != v->data() + v->size())
        return std::nullopt;
    return out;
}

std::optional<float> CommandLine::Number(std::string_view name) const
{
    auto v = Value(name);
    if (!v)
        return std::nullopt;
    return static_cast<float>(std::strtod(v->c_str(), nullptr));
}

std::optional<std::pair<int, int>> CommandLine::Size(std::string_view name) const
{
    auto v = Value(name);
    auto s = v ? ParseSize(*v) : std::nullopt;
    if (!s)
        return std::nullopt;
    return std::make_pair(static_cast<int>(s->first), static_cast<int>(s->second));
}

std::string FormatHelp(const OptionTable& table, const std::string& usagePrefix,
                       const std::vector<std::pair<std::string, const OptionTable*>>& extra)
{
    std::string out = fmt::format("usage: {} {}\n", usagePrefix, table.synopsis);
    if (!table.description.empty())
        out += "\n" + table.description + (table.description.back() == '\n' ? "" : "\n");
    out += "\nOptions:\n";
    AppendOptions(out, table);
    for (const auto& [heading, t] : extra)
    {
        out += "\n" + heading + ":\n";
        AppendOptions(out, *t);
    }
    return out;
}

std::string FormatManPage(const OptionTable& program, const std::vector<const OptionTable*>& commands,
                          const std::string& section, const std::string& version,
                          const std::vector<std::pair<std::string, std::string>>& moreSections)
{
    std::string out;
    out += ".\\\" Written by " + program.name + " --manpage from its option table; do not edit.\n";
    out += fmt::format(".TH {} {} \"\" \"Outbreak Governor {}\" \"Games Manual\"\n", Roff(program.name),
                       section, version);
    out += ".SH NAME\n" + Roff(program.name) + " \\- " + Roff(program.summary) + "\n";
    out += ".SH SYNOPSIS\n.B " + Roff(program.name) + "\n" + Roff(OneLine(program.synopsis)) + "\n";
    for (const auto* c : commands)
        out +=
            ".br\n.B " + Roff(program.name) + " " + Roff(c->name) + "\n" + Roff(OneLine(c->synopsis)) + "\n";
    out += ".SH DESCRIPTION\n" + RoffParagraphs(program.description);
    out += ".SH OPTIONS\n";
    AppendRoffOptions(out, program);
    if (!commands.empty())
    {
        out += ".SH COMMANDS\n";
        for (const auto* c : commands)
        {
            out += ".SS \"" + Roff(c->name + " " + OneLine(c->synopsis)) + "\"\n";
            out += RoffParagraphs(c->description.empty() ? c->summary : c->description);
            bool any = false;
            for (const auto& o : c->options)
                any = any || !o.hidden;
            if (any)
            {
                out += ".PP\nOptions:\n.RS\n";
                AppendRoffOptions(out, *c);
                out += ".RE\n";
            }
        }
    }
    for (const auto& [heading, text] : moreSections)
        out += ".SH " + Roff(heading) + "\n" + RoffParagraphs(text);
    return out;
}

} // namespace platform
