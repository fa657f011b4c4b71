// outbreak: the game executable.
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace
{
volatile std::sig_atomic_t quitRequested = 0;

void OnSignal(int) { quitRequested = 1; }

void PrintUsage()
{
    std::printf("usage: outbreak [OPTIONS]\n\n"
                "  --prefs PATH      preference store file (default: %s)\n"
                "  --data DIR        data assets folder\n"
                "  --seed N          seed of the random source (replayable games)\n"
                "  --dev             development build behaviour (debug panels)\n"
                "  --frames N        run N frames and quit (headless checks)\n"
                "  --help            this text\n",
                platform::PreferenceStore::DefaultPath().string().c_str());
}
} // namespace

int main(int argc, char** argv)
{
    platform::CommandLine cmd(argc, argv);
    if (cmd.Has("--help") || cmd.Has("-h"))
    {
        PrintUsage();
        return 0;
    }
    platform::Log::SetFile(platform::Application::persistentDataPath() / "outbreak.log");
    if (auto data = cmd.Value("--data"))
        platform::Resources::SetDataRoot(*data);
    if (auto seed = cmd.Value("--seed"))
        platform::Random::Seed(std::stoull(*seed));
    else
        platform::Random::SeedFromSystem();
    if (cmd.Has("--dev"))
        platform::Application::SetDevelopmentBuild(true);
    auto prefsPath = cmd.Value("--prefs").value_or(platform::PreferenceStore::DefaultPath().string());
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::SqlitePreferenceStore>(prefsPath));

    long frames = -1;
    if (auto f = cmd.Value("--frames"))
        frames = std::stol(*f);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    platform::Log::Info("Outbreak Governor {}: the screens are not built yet; running the headless engine loop "
                        "(Ctrl+C quits)",
                        platform::Application::version());
    std::printf("Outbreak Governor %s\nThe screens are not built yet: the engine runs headless. Press Ctrl+C to quit.\n",
                platform::Application::version().c_str());
    std::fflush(stdout);
    const float frameTime = 1.0f / 60.0f;
    for (long i = 0; (frames < 0 || i < frames) && !quitRequested; ++i)
    {
        platform::Engine::Frame(frameTime);
        if (frames < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    platform::Engine::ApplicationQuit();
    platform::Engine::Reset();
    return 0;
}
