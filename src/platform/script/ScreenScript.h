// Screen scripts: a line-based script that drives the real game (clicks, keys, waits) and checks what
// the screens show (texts, visibility, interactable state), taking screenshots on the way.
//
//   # a comment
//   window 1280x720              resize the window (then wait two frames)
//   scene gallery                load a scene
//   wait 1.5 | wait-real 0.5 | wait-frames 10
//   wait-visible TARGET [SECONDS]   wait until the object shows (fails after SECONDS, default 10)
//   click TARGET                 press and release the pointer on the object's centre
//   hover TARGET                 move the pointer to the object's centre (no press)
//   drag TARGET DX DY            press on the object, move by (DX, DY) pixels, release
//   scroll TARGET STEPS          turn the mouse wheel over the object (positive: up)
//   tap TARGET                   a finger down and up on the object's centre
//   swipe TARGET DX DY           a finger down on the object, moved by (DX, DY) pixels, lifted
//   pinch TARGET FACTOR [DEGREES] two fingers around the object's centre move apart (FACTOR > 1) or
//                                together (< 1), turning by DEGREES, and lift
//   press KEY                    a key down and up ("Escape", "Return", "F11", "a", ...)
//   expect-text TARGET "TEXT"    the object's (or its first child's) text without markup
//   expect-text-contains TARGET "TEXT"
//   expect-visible TARGET | expect-hidden TARGET
//   expect-interactable TARGET | expect-not-interactable TARGET
//   expect-exists TARGET | expect-missing TARGET
//   expect-near TARGET OTHER PIXELS  the two rectangles are at most PIXELS apart on the window
//   screenshot NAME              a PNG of the window, NAME.png in the screenshot folder
//   store-set KEY "TEXT"         writes a text into the preference store (at once; before the first
//                                frame when it opens the script)
//   store-expect KEY "TEXT" | store-expect-missing KEY
//   restart                      quits the game and starts it again on the same preference store
//   check-text-fit [panels]      every text shown fits its box, in every language (the game's check)
//   language KEY                 shows the game in that language ("de")
//
// TARGET is a path from a root ("GalleryCanvas/Header/Title") or an object's name; quote it when it
// has spaces.
#pragma once

#include "platform/Math.h"
#include "platform/input/Input.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform
{

class GameObject;
class RectTransform;

struct ScriptCommand
{
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

class ScreenScript
{
public:
    // Parses a script; none (and the error with its line) when a line is not understood.
    static std::optional<ScreenScript> Parse(const std::string& text, std::string& error);
    std::vector<ScriptCommand> commands;
};

class ScriptRunner
{
public:
    struct Hooks
    {
        // Takes a screenshot named NAME at the end of the coming frame; false when it cannot.
        std::function<bool(const std::string& name)> screenshot;
        // Resizes the window.
        std::function<void(int width, int height)> resize;
        // Sends a finger event the way the touch screen does (the window posts it to SDL); unset: the
        // event goes straight into the input queue.
        std::function<void(int fingerId, TouchPhase phase, Vector2 windowPixel)> touch;
        // Sends typed text the way the keyboard does (the window posts it to SDL); unset: the text
        // goes straight into the input queue.
        std::function<void(const std::string& utf8)> text;
        // Quits the game (every object destroyed, the preference store closed) and starts it again in
        // its first scene on the same store.
        std::function<void()> restart;
        // The text fit check with the command's arguments: "" when it passes, else what failed.
        std::function<std::string(const std::vector<std::string>& args)> textFit;
        // Selects a language by key; false when the game has no such language.
        std::function<bool(const std::string& key)> language;
    };

    enum class Status
    {
        Running,
        Passed,
        Failed
    };

    ScriptRunner(ScreenScript script, Hooks hooks);

    // Runs the script's leading store-set commands at once, so the first scene (whichever --scene
    // names) already reads that store.
    void RunLeadingStoreCommands();
    // Runs the script's commands that are due, before a frame; queues the frame's input.
    Status Step();
    // Makes the run fail (a screenshot that could not be written, a crash of the scene ...).
    void Fail(const std::string& message);
    Status status() const { return state; }
    // Whether the command in progress is a wait that has begun (its frames need not be drawn).
    bool IsWaiting() const;
    // The failed command's line and what was found.
    const std::string& failure() const { return message; }

    // Finds a script target (path from a root, else a name anywhere, inactive objects included).
    static GameObject* FindTarget(const std::string& target);
    // Whether an object is shown: active in the hierarchy and not faded out by canvas groups.
    static bool IsVisible(GameObject* object);

private:
    bool Run(const ScriptCommand& c); // false: not finished yet (waits)
    bool Expect(const ScriptCommand& c);
    std::string Where(const ScriptCommand& c) const;

    ScreenScript script;
    Hooks hooks;
    size_t next = 0;
    Status state = Status::Running;
    std::string message;
    // State of the command in progress.
    bool started = false;
    double waitUntil = 0;
    // How long a click still waits for the input guard (0: not waiting).
    double guardWaitUntil = 0;
    long framesLeft = 0;
    int phase = 0;
    Vector2 dragFrom;
    Vector2 dragBy;
    // The fingers of a pinch: offsets from the centre at its start and end.
    Vector2 pinchFrom;
    Vector2 pinchTo;
    void Touch(int fingerId, TouchPhase phase, Vector2 windowPixel);
    // The target's rectangle when it is a shown UI element; else fails the command and gives none.
    RectTransform* ShownTarget(const ScriptCommand& c);
    bool RunTouch(const ScriptCommand& c);
};

} // namespace platform
