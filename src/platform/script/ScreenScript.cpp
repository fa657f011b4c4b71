/*
 * Runs a text script of player actions and checks against the live game. Parse splits each line
 * into a verb and its arguments and checks counts and numbers, so the runner can index and convert
 * them without testing again. Step expects one call per frame: it hands commands to Run until one
 * returns false, which asks for another call in the next frame. Progress inside a command lives in
 * started, phase, framesLeft and waitUntil. A check that does not hold records its message through
 * Fail, which stops the script.
 */
#include "platform/script/ScreenScript.h"

#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/WindowControl.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace platform
{
namespace
{
// Splits a line into words; double quotes group words and \" stands for a quote inside them.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error)
{
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size())
            break;
        // A quote groups words when it opens a word: a"b is one plain word, while "a"b gives two
        // words, a and b. An empty pair of quotes gives an empty word.
        std::string word;
        if (line[i] == '"')
        {
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                if (line[i] == '\\' && i + 1 < line.size())
                {
                    // An escaped n becomes a line break; other escaped characters stand for
                    // themselves, so a doubled backslash gives one.
                    word.push_back(line[i + 1] == 'n' ? '\n' : line[i + 1]);
                    i += 2;
                    continue;
                }
                if (line[i] == '"')
                {
                    closed = true;
                    ++i;
                    break;
                }
                word.push_back(line[i++]);
            }
            if (!closed)
            {
                error = "unclosed quote";
                return false;
            }
        }
        else
        {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word.push_back(line[i++]);
        }
        out.push_back(word);
    }
    return true;
}

// stod stops at the first character it cannot use and throws when there is no number or it is out
// of range. Comparing the used length turns away input such as 12x.
bool ParseNumber(const std::string& s, double& value)
{
    try
    {
        size_t used = 0;
        value = std::stod(s, &used);
        return used == s.size();
    }
    catch (...)
    {
        return false;
    }
}

// Reads sizes such as 1280x720. Both numbers must fill their side of the x completely and be above
// 0, so 1280x, 1280x720p and 0x720 are refused.
bool ParseSize(const std::string& s, int& w, int& h)
{
    auto x = s.find('x');
    if (x == std::string::npos)
        return false;
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() &&
           b.ptr == s.data() + s.size() && w > 0 && h > 0;
}

// Depth-first search that tests o itself first. It walks the children without asking whether they
// are active, so inactive objects are found too; the first match in child order wins.
GameObject* FindDeepAll(GameObject& o, std::string_view name)
{
    if (o.name == name)
        return &o;
    for (auto& ch : o.children())
        if (auto* f = FindDeepAll(*ch, name))
            return f;
    return nullptr;
}

std::string Quote(const std::string& s)
{
    std::string out = "\"";
    for (char c : s)
    {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}
} // namespace

std::optional<ScreenScript> ScreenScript::Parse(const std::string& text, std::string& error)
{
    // verb → (min args, max args)
    static const std::map<std::string, std::pair<size_t, size_t>> verbs = {
        {"window", {1, 1}},
        {"expect-window", {1, 2}},
        {"scene", {1, 1}},
        {"wait", {1, 1}},
        {"wait-real", {1, 1}},
        {"wait-frames", {1, 1}},
        {"wait-visible", {1, 2}},
        {"click", {1, 1}},
        {"click-burst", {3, 3}},
        {"hover", {1, 1}},
        {"drag", {3, 3}},
        {"scroll", {2, 2}},
        {"press", {1, 1}},
        {"type", {1, 1}},
        {"tap", {1, 1}},
        {"swipe", {3, 3}},
        {"pinch", {2, 3}},
        {"expect-text", {2, 2}},
        {"expect-text-contains", {2, 2}},
        {"expect-visible", {1, 1}},
        {"expect-hidden", {1, 1}},
        {"expect-interactable", {1, 1}},
        {"expect-not-interactable", {1, 1}},
        {"expect-exists", {1, 1}},
        {"expect-missing", {1, 1}},
        {"expect-near", {3, 3}},
        {"screenshot", {1, 1}},
        {"store-set", {2, 2}},
        {"store-expect", {2, 2}},
        {"store-expect-missing", {1, 1}},
        {"restart", {0, 0}},
        {"check-text-fit", {0, 1}},
        {"language", {1, 1}},
        {"mark", {1, 2}},
    };
    ScreenScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        // Blank and comment lines count too, so the number in messages matches the script text.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> words;
        std::string tokenError;
        if (!Tokenize(line, words, tokenError))
        {
            error = "line " + std::to_string(number) + ": " + tokenError;
            return std::nullopt;
        }
        // A # starts a comment at the beginning of the first word; later in a line it is an
        // ordinary argument. An empty quoted first word reads as a null character here and then
        // fails as an unknown command.
        if (words.empty() || words[0][0] == '#')
            continue;
        auto it = verbs.find(words[0]);
        if (it == verbs.end())
        {
            error = "line " + std::to_string(number) + ": unknown command \"" + words[0] + "\"";
            return std::nullopt;
        }
        size_t count = words.size() - 1;
        // Run reads c.args without size checks and relies on this test. A new verb needs a table
        // range that covers the arguments its branch requires, a branch in Run or Expect and, for
        // numbers, a check below.
        if (count < it->second.first || count > it->second.second)
        {
            error =
                "line " + std::to_string(number) + ": \"" + words[0] + "\" takes " +
                std::to_string(it->second.first) +
                (it->second.second != it->second.first ? " to " + std::to_string(it->second.second) : "") +
                " argument(s), found " + std::to_string(count);
            return std::nullopt;
        }
        ScriptCommand c{number, words[0], {words.begin() + 1, words.end()}};
        // Numbers and sizes are checked now, so a typo fails before the game runs.
        double d = 0;
        int w = 0, h = 0;
        // Verbs without a branch here pass: their arguments are plain text, and names of objects,
        // scenes and languages are looked up when the command runs.
        bool ok = true;
        if (c.verb == "window")
            ok = ParseSize(c.args[0], w, h);
        else if (c.verb == "expect-window")
            ok = ParseSize(c.args[0], w, h) &&
                 (c.args.size() < 2 || c.args[1] == "fullscreen" || c.args[1] == "windowed");
        else if (c.verb == "wait" || c.verb == "wait-real" || c.verb == "wait-frames")
            ok = ParseNumber(c.args[0], d) && d >= 0;
        else if (c.verb == "wait-visible" && c.args.size() == 2)
            ok = ParseNumber(c.args[1], d) && d >= 0;
        else if (c.verb == "drag" || c.verb == "swipe")
            ok = ParseNumber(c.args[1], d) && ParseNumber(c.args[2], d);
        else if (c.verb == "pinch")
            ok = ParseNumber(c.args[1], d) && d > 0 && (c.args.size() < 3 || ParseNumber(c.args[2], d));
        else if (c.verb == "scroll")
            ok = ParseNumber(c.args[1], d);
        else if (c.verb == "click-burst")
            ok = ParseNumber(c.args[1], d) && d >= 1 && ParseNumber(c.args[2], d) && d >= 0;
        else if (c.verb == "expect-near")
            ok = ParseNumber(c.args[2], d) && d >= 0;
        else if (c.verb == "press")
            ok = KeyCodeFromName(c.args[0]) != KeyCode::None;
        if (!ok)
        {
            error = "line " + std::to_string(number) + ": bad argument for \"" + c.verb + "\"";
            return std::nullopt;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

ScriptRunner::ScriptRunner(ScreenScript s, Hooks h) : script(std::move(s)), hooks(std::move(h)) {}

std::string ScriptRunner::Where(const ScriptCommand& c) const
{
    std::string s = fmt::format("line {}: {}", c.line, c.verb);
    for (auto& a : c.args)
    {
        s += ' ';
        s += Quote(a);
    }
    return s;
}

void ScriptRunner::Fail(const std::string& text)
{
    // The first failure stays, so a later one cannot replace the message that explains the stop.
    if (state == Status::Failed)
        return;
    state = Status::Failed;
    message = text;
}

// Asks SceneManager first, then falls back to its own search. For Menu/Play the fallback resolves
// Menu by the same rules and takes the first object named Play at any depth there, so a path may
// skip levels. A plain name is searched root by root until the first hit.
GameObject* ScriptRunner::FindTarget(const std::string& target)
{
    if (auto* o = SceneManager::Find(target))
        return o;
    // Names of inactive objects, and paths whose last part is a name below a found object.
    GameObject* found = nullptr;
    auto slash = target.rfind('/');
    if (slash != std::string::npos)
    {
        if (GameObject* parent = FindTarget(target.substr(0, slash)))
            return FindDeepAll(*parent, target.substr(slash + 1));
        return nullptr;
    }
    SceneManager::ForEachRoot(
        [&](GameObject& root)
        {
            if (!found)
                found = FindDeepAll(root, target);
        });
    return found;
}

// Accepts null, which counts as not visible. The alpha limit makes the tail end of a fade count as
// hidden. Whether the object is covered or lies outside the window is not tested here.
bool ScriptRunner::IsVisible(GameObject* o)
{
    return o && o->activeInHierarchy() && !o->IsDestroyed() && CombinedGroupState(o).alpha > 0.01f;
}

// Lets the owner fill the preference store before the first Step. It stops at the first other
// verb. A store-set finishes in one call, so started and phase need no reset here.
void ScriptRunner::RunLeadingStoreCommands()
{
    while (state == Status::Running && next < script.commands.size() &&
           script.commands[next].verb == "store-set")
        Run(script.commands[next++]);
}

// Commands that finish at once run one after another in the same call, so a row of checks takes a
// single frame. The script passes when no command is left.
ScriptRunner::Status ScriptRunner::Step()
{
    while (state == Status::Running)
    {
        if (next >= script.commands.size())
        {
            state = Status::Passed;
            break;
        }
        const ScriptCommand& c = script.commands[next];
        if (!Run(c))
            break; // waits for later frames
        // After a failure next stays on the command that failed.
        if (state != Status::Running)
            break;
        ++next;
        // The next command must find these cleared: Run recognises a first call by started, and
        // click reads a guardWaitUntil of 0 as no deadline yet.
        started = false;
        phase = 0;
        guardWaitUntil = 0;
    }
    return state;
}

// True once a wait verb has had its first call and has not finished. Frames spent inside other
// verbs, such as scene, do not count.
bool ScriptRunner::IsWaiting() const
{
    if (state != Status::Running || !started || next >= script.commands.size())
        return false;
    const std::string& v = script.commands[next].verb;
    return v == "wait" || v == "wait-real" || v == "wait-frames" || v == "wait-visible";
}

// Carries out one call of a command. True ends the command, also after Fail, so a failing branch
// must return true and not wait. Work to be done once sits under !started.
bool ScriptRunner::Run(const ScriptCommand& c)
{
    const std::string& v = c.verb;
    if (v == "window")
    {
        if (!started)
        {
            int w = 0, h = 0;
            ParseSize(c.args[0], w, h);
            if (hooks.resize)
                hooks.resize(w, h);
            started = true;
            framesLeft = 3;
        }
        // From 3 the calls leave 2, 1, 0 and -1, so the command ends on the fourth call, three
        // frames after the resize.
        return --framesLeft < 0;
    }
    if (v == "expect-window")
    {
        // The drawing area's size (the screen's in full screen) and, when asked, the full-screen state.
        int w = 0, h = 0;
        ParseSize(c.args[0], w, h);
        if (Screen::width() != w || Screen::height() != h)
            Fail(Where(c) + fmt::format(": the window is {}x{}", Screen::width(), Screen::height()));
        else if (c.args.size() == 2 && (c.args[1] == "fullscreen") != WindowControl::State().fullscreen)
            Fail(Where(c) + ": the window is " +
                 (WindowControl::State().fullscreen ? "in full screen" : "windowed"));
        return true;
    }
    if (v == "scene")
    {
        if (!started)
        {
            if (!SceneManager::LoadScene(c.args[0]))
            {
                Fail(Where(c) + ": no scene named " + Quote(c.args[0]));
                return true;
            }
            started = true;
            // Ends on the third call, which gives the new scene two frames before the next command
            // looks for objects.
            framesLeft = 2;
        }
        return --framesLeft < 0;
    }
    if (v == "wait" || v == "wait-real")
    {
        double now = v == "wait" ? Time::time() : Time::realtimeSinceStartup();
        if (!started)
        {
            started = true;
            waitUntil = now + std::stod(c.args[0]);
        }
        // The deadline was fixed on the first call, so a wait of 0 ends in that same call.
        return now >= waitUntil;
    }
    if (v == "wait-frames")
    {
        if (!started)
        {
            started = true;
            framesLeft = static_cast<long>(std::stod(c.args[0]));
        }
        // Tests before counting down: wait-frames 2 returns false twice and ends on the third
        // call, and 0 ends on the first.
        return framesLeft-- <= 0;
    }
    if (v == "wait-visible")
    {
        double now = Time::realtimeSinceStartup();
        if (!started)
        {
            started = true;
            waitUntil = now + (c.args.size() > 1 ? std::stod(c.args[1]) : 10.0);
        }
        // The target is looked up on each call, so an object created during the wait is found.
        // Testing it before the deadline lets an object that appears in the last frame pass.
        if (IsVisible(FindTarget(c.args[0])))
            return true;
        if (now >= waitUntil)
            Fail(Where(c) + ": still not visible (" + (FindTarget(c.args[0]) ? "hidden" : "missing") + ")");
        return now >= waitUntil;
    }
    if (v == "hover")
    {
        if (!started)
        {
            GameObject* o = FindTarget(c.args[0]);
            auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
            if (!rt || !IsVisible(o))
            {
                Fail(Where(c) + ": " +
                     (!o    ? "no such object"
                      : !rt ? "not a UI element"
                            : "the object is not visible"));
                return true;
            }
            started = true;
            Input::QueuePointerMove(rt->WindowCenter());
            return false;
        }
        return true; // the move has been seen by one frame
    }
    if (v == "click" || v == "drag" || v == "scroll")
    {
        if (!started)
        {
            RectTransform* rt = ShownTarget(c);
            if (!rt)
                return true;
            // A player waits until the screen takes clicks: a popup still opening or the rest after a
            // scene change (click-burst is the impatient player).
            if (v != "scroll" && !EventSystem::AcceptsPress(rt->gameObject()))
            {
                double now = Time::realtimeSinceStartup();
                // The 10 s run from the first refusal. started stays false meanwhile, so target
                // and position are looked up again in each frame, and a popup that moves while
                // opening is clicked where it is by then.
                if (guardWaitUntil == 0)
                    guardWaitUntil = now + 10.0;
                if (now < guardWaitUntil)
                    return false;
                Fail(Where(c) + ": the input guard still holds the object after 10 s");
                return true;
            }
            started = true;
            Vector2 p = rt->WindowCenter();
            waitUntil = 0;
            if (v == "scroll")
            {
                Input::QueuePointerMove(p);
                Input::QueueScroll({0, static_cast<float>(std::stod(c.args[1]))});
                framesLeft = 1;
                // Phase 9 belongs to scroll, apart from 1 for button down and 2 for button
                // released. With framesLeft at 1 the command ends on the third call, two frames
                // after the scroll was queued.
                phase = 9;
                return false;
            }
            Input::QueuePointerMove(p);
            Input::QueueMouseButton(0, true, p);
            phase = 1;
            if (v == "drag")
            {
                // Remember the path in the wait fields: start point and step.
                dragFrom = p;
                dragBy = {static_cast<float>(std::stod(c.args[1])), static_cast<float>(std::stod(c.args[2]))};
                framesLeft = 10;
            }
            return false;
        }
        if (phase == 9)
            return framesLeft-- <= 0;
        if (v == "drag" && framesLeft > 0)
        {
            // framesLeft runs from 10 down to 1, so t goes 0.1, 0.2 and on to 1.0, and the last
            // move lands at dragFrom + dragBy, where the button is then released.
            float t = static_cast<float>(11 - framesLeft) / 10.0f;
            Input::QueuePointerMove(dragFrom + dragBy * t);
            --framesLeft;
            return false;
        }
        if (phase == 1)
        {
            // Press and release go out in different frames, so a click takes three calls: press,
            // release, end. A drag adds ten calls for its moves.
            Vector2 p = v == "drag" ? dragFrom + dragBy : Input::pointerWindowPosition();
            Input::QueueMouseButton(0, false, p);
            phase = 2;
            return false;
        }
        return true; // the release has been processed by one frame
    }
    if (v == "click-burst")
    {
        double now = Time::realtimeSinceStartup();
        if (!started)
        {
            RectTransform* rt = ShownTarget(c);
            if (!rt)
                return true;
            started = true;
            // The same spot every time, as a player hammering one place, whatever comes there.
            dragFrom = rt->WindowCenter();
            // Here framesLeft counts the presses still to make, not frames.
            framesLeft = static_cast<long>(std::stod(c.args[1]));
            waitUntil = now;
            phase = 2;
            Input::QueuePointerMove(dragFrom);
        }
        // Each press is let go on the next call before anything else. Presses are therefore at
        // least two frames apart however short the interval is, and the last one is released
        // before the command ends.
        if (phase == 1)
        {
            Input::QueueMouseButton(0, false, dragFrom);
            phase = 2;
            return false;
        }
        if (framesLeft <= 0)
            return true;
        if (now >= waitUntil)
        {
            Input::QueueMouseButton(0, true, dragFrom);
            --framesLeft;
            // Adds to the planned time and not to now, so a late frame does not shift the series:
            // 5 presses at 100 ms are planned for 0, 100, 200, 300 and 400 ms.
            waitUntil += std::stod(c.args[2]) / 1000.0;
            phase = 1;
        }
        return false;
    }
    if (v == "tap" || v == "swipe" || v == "pinch")
        return RunTouch(c);
    if (v == "press")
    {
        KeyCode k = KeyCodeFromName(c.args[0]);
        if (!started)
        {
            started = true;
            Input::QueueKey(k, true);
            return false;
        }
        // Down, up and end take three calls, so the key stays down for one frame and its release
        // has a frame of its own before the next command.
        if (phase == 0)
        {
            Input::QueueKey(k, false);
            phase = 1;
            return false;
        }
        return true;
    }
    if (v == "type")
    {
        // The text goes in one frame; the next frame's input has read it.
        if (!started)
        {
            started = true;
            if (hooks.text)
                hooks.text(c.args[0]);
            else
                Input::QueueText(c.args[0]);
            return false;
        }
        return true;
    }
    if (v == "store-set")
    {
        PreferenceStore::Current().SetString(c.args[0], c.args[1]);
        return true;
    }
    if (v == "store-expect" || v == "store-expect-missing")
    {
        auto entry = PreferenceStore::Current().Read(c.args[0]);
        if (v == "store-expect-missing")
        {
            if (entry)
                Fail(Where(c) + ": found " + Quote(entry->value));
        }
        else if (!entry)
            Fail(Where(c) + ": nothing is stored");
        else if (entry->value != c.args[1])
            Fail(Where(c) + ": found " + Quote(entry->value));
        return true;
    }
    if (v == "restart")
    {
        if (!started)
        {
            if (!hooks.restart)
            {
                Fail(Where(c) + ": restarting is not available");
                return true;
            }
            started = true;
            // The runner keeps its place, so the script goes on with the following line two frames
            // later.
            hooks.restart();
            framesLeft = 2;
        }
        return --framesLeft < 0;
    }
    if (v == "check-text-fit")
    {
        // The hook returns a description of the problems it found; an empty one lets the command
        // pass.
        if (!hooks.textFit)
            Fail(Where(c) + ": the text fit check is not available");
        else if (std::string problems = hooks.textFit(c.args); !problems.empty())
            Fail(Where(c) + ": " + problems);
        return true;
    }
    if (v == "language")
    {
        if (!hooks.language || !hooks.language(c.args[0]))
            Fail(Where(c) + ": no language \"" + c.args[0] + "\"");
        return true;
    }
    if (v == "mark")
    {
        // For a program that watches the game's output: the moment this line arrives (and, with a
        // target, what its text says then).
        std::string shown;
        if (c.args.size() > 1)
        {
            GameObject* o = FindTarget(c.args[1]);
            Text* text = o ? o->GetComponent<Text>() : nullptr;
            // The object's own text comes first, then one found among its children, so a button
            // can be named to read its label.
            if (o && !text)
                text = o->GetComponentInChildren<Text>(true);
            if (!text)
            {
                Fail(Where(c) + ": " + (o ? "the object has no text" : "no such object"));
                return true;
            }
            shown = " " + text->PlainText();
        }
        std::printf("mark %s%s\n", c.args[0].c_str(), shown.c_str());
        // Output to a pipe is usually buffered in blocks; without the flush a watching program
        // would see the line late.
        std::fflush(stdout);
        return true;
    }
    if (v == "screenshot")
    {
        if (!started)
        {
            started = true;
            if (!hooks.screenshot || !hooks.screenshot(c.args[0]))
            {
                Fail(Where(c) + ": screenshots are not available");
                return true;
            }
            return false; // taken at the end of the coming frame
        }
        return true;
    }
    // The remaining verbs are checks on the object named by the first argument, which the table in
    // Parse guarantees for them.
    return Expect(c);
}

// Records the failure itself, so on null the caller just ends the command. Callers use the pointer
// within the same call and keep a position for later frames, because the object may be gone by
// then.
RectTransform* ScriptRunner::ShownTarget(const ScriptCommand& c)
{
    GameObject* o = FindTarget(c.args[0]);
    auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!o || !rt)
    {
        Fail(Where(c) + ": " + (o ? "not a UI element" : "no such object"));
        return nullptr;
    }
    if (!IsVisible(o))
    {
        Fail(Where(c) + ": the object is not visible");
        return nullptr;
    }
    return rt;
}

// The parameter phase is the finger's state and hides the runner's own phase member. When the hook
// is set it replaces Input's queue, so a touch is sent one way, not both.
void ScriptRunner::Touch(int fingerId, TouchPhase phase, Vector2 p)
{
    if (hooks.touch)
        hooks.touch(fingerId, phase, p);
    else
        Input::QueueTouch(fingerId, phase, p);
}

// The first call puts the fingers down, phase 1 moves and then lifts them, phase 2 lets a frame
// pass and phase 3 ends. A tap takes four calls; swipe and pinch add ten for the moves.
bool ScriptRunner::RunTouch(const ScriptCommand& c)
{
    // Fingers 1 and 2; a stroke moves over ten frames, then the fingers lift and one frame reads it.
    constexpr int kFinger = 1;
    constexpr int kSecondFinger = 2;
    constexpr long kMoveFrames = 10;
    const std::string& v = c.verb;
    if (!started)
    {
        RectTransform* rt = ShownTarget(c);
        if (!rt)
            return true;
        started = true;
        dragFrom = rt->WindowCenter();
        framesLeft = v == "tap" ? 0 : kMoveFrames;
        if (v == "pinch")
        {
            // The fingers start a quarter of the object's smaller side from its centre, side by side.
            Rect box = rt->WindowBounds();
            // A 200 by 120 object gives 30 pixels; the floor of 20 keeps the fingers apart on
            // small ones. With factor 2 each finger ends 60 pixels from the centre, so their
            // distance grows from 60 to 120. A turn of 90 puts the second finger straight above
            // the centre.
            float half = std::max(20.0f, std::min(box.width, box.height) / 4.0f);
            float factor = static_cast<float>(std::stod(c.args[1]));
            float turn = c.args.size() > 2 ? static_cast<float>(std::stod(c.args[2])) : 0.0f;
            float radians = turn * 3.14159265f / 180.0f;
            pinchFrom = {half, 0};
            // Window y runs down: a positive turn is counter-clockwise on screen.
            pinchTo = Vector2{std::cos(radians), -std::sin(radians)} * (half * factor);
            Touch(kFinger, TouchPhase::Began, dragFrom - pinchFrom);
            Touch(kSecondFinger, TouchPhase::Began, dragFrom + pinchFrom);
        }
        else
        {
            if (v == "swipe")
                dragBy = {static_cast<float>(std::stod(c.args[1])), static_cast<float>(std::stod(c.args[2]))};
            Touch(kFinger, TouchPhase::Began, dragFrom);
        }
        phase = 1;
        return false;
    }
    if (phase == 1 && framesLeft > 0)
    {
        float t = static_cast<float>(kMoveFrames - framesLeft + 1) / static_cast<float>(kMoveFrames);
        if (v == "pinch")
        {
            // The offset moves in a straight line from start to end, not along an arc, and the
            // fingers mirror each other about the centre.
            Vector2 offset = pinchFrom + (pinchTo - pinchFrom) * t;
            Touch(kFinger, TouchPhase::Moved, dragFrom - offset);
            Touch(kSecondFinger, TouchPhase::Moved, dragFrom + offset);
        }
        else
            Touch(kFinger, TouchPhase::Moved, dragFrom + dragBy * t);
        --framesLeft;
        return false;
    }
    if (phase == 1)
    {
        if (v == "pinch")
        {
            Touch(kSecondFinger, TouchPhase::Ended, dragFrom + pinchTo);
            Touch(kFinger, TouchPhase::Ended, dragFrom - pinchTo);
        }
        else
            Touch(kFinger, TouchPhase::Ended, v == "swipe" ? dragFrom + dragBy : dragFrom);
        phase = 2;
        return false;
    }
    // Events posted to the window are read by the next frame's pump: one frame more before the lift
    // has surely been handled.
    if (phase == 2)
    {
        phase = 3;
        return false;
    }
    return true;
}

// Tests once, in the current frame, and returns true whatever the result, so a condition that
// needs time wants a wait verb before it.
bool ScriptRunner::Expect(const ScriptCommand& c)
{
    const std::string& v = c.verb;
    GameObject* o = FindTarget(c.args[0]);
    if (v == "expect-missing")
    {
        // Comes before the null test below, since here a missing object is the success. A
        // destroyed object that can still be found counts as missing too.
        if (o && !o->IsDestroyed())
            Fail(Where(c) + ": found " + Quote(o->Path()));
        return true;
    }
    // This also fails expect-hidden and expect-not-interactable: both need an object that exists.
    if (!o)
    {
        Fail(Where(c) + ": no such object");
        return true;
    }
    if (v == "expect-exists")
        return true;
    if (v == "expect-near")
    {
        GameObject* other = FindTarget(c.args[1]);
        auto* a = o->GetComponent<RectTransform>();
        auto* b = other ? other->GetComponent<RectTransform>() : nullptr;
        if (!a || !b)
        {
            Fail(Where(c) + ": " + (!other ? "no such object " + Quote(c.args[1]) : "not a UI element"));
            return true;
        }
        // The gap between the two rectangles on the window (0 when they touch or overlap).
        const Rect ra = a->WindowBounds(), rb = b->WindowBounds();
        // On each axis one difference is positive when the rectangles are apart, and 0 wins when
        // they overlap. Rectangles 30 pixels apart in x and 40 in y have a gap of 50.
        const float dx = std::max({0.0f, rb.x - (ra.x + ra.width), ra.x - (rb.x + rb.width)});
        const float dy = std::max({0.0f, rb.y - (ra.y + ra.height), ra.y - (rb.y + rb.height)});
        const float gap = std::sqrt(dx * dx + dy * dy);
        if (gap > std::stof(c.args[2]))
            Fail(Where(c) + ": " + std::to_string(static_cast<int>(gap)) + " pixels apart");
        return true;
    }
    if (v == "expect-text" || v == "expect-text-contains")
    {
        auto* text = o->GetComponent<Text>();
        if (!text)
            text = o->GetComponentInChildren<Text>(true);
        if (!text)
        {
            Fail(Where(c) + ": the object has no text");
            return true;
        }
        std::string found = text->PlainText();
        bool ok = v == "expect-text" ? found == c.args[1] : found.find(c.args[1]) != std::string::npos;
        if (!ok)
            Fail(Where(c) + ": found " + Quote(found));
        return true;
    }
    if (v == "expect-visible" || v == "expect-hidden")
    {
        bool visible = IsVisible(o);
        if (visible != (v == "expect-visible"))
            Fail(Where(c) + ": the object is " + (visible ? "visible" : "hidden"));
        return true;
    }
    if (v == "expect-interactable" || v == "expect-not-interactable")
    {
        auto* s = o->GetComponent<Selectable>();
        if (!s)
        {
            Fail(Where(c) + ": the object is not a control");
            return true;
        }
        // The active state is tested as well, so a control on an inactive object counts as not
        // interactable whatever its own setting says.
        bool interactable = s->IsInteractable() && o->activeInHierarchy();
        if (interactable != (v == "expect-interactable"))
            Fail(Where(c) + ": the control is " + (interactable ? "interactable" : "not interactable"));
        return true;
    }
    // Reached by a verb that Parse accepts but that has no branch in Run or here.
    Fail(Where(c) + ": unknown command");
    return true;
}

} // namespace platform
