// HeadlessFixture: a fresh engine for each test; builds a scene, adds objects, steps frames
// with a fixed frame time.
#pragma once

#include "platform/Dispatcher.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace testing_support
{

class HeadlessFixture : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        platform::Engine::Reset();
        platform::Random::Seed(12345);
        platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    }

    void TearDown() override { platform::Engine::Reset(); }

    // The toolkit's systems and the input state fresh, for a test that clicks; a renderer when
    // the test draws.
    void InstallUi(platform::Renderer* renderer = nullptr)
    {
        platform::UISystem::Install();
        platform::Input::Reset();
        platform::EventSystem::Reset();
        if (renderer)
            platform::Renderer::SetCurrent(renderer);
    }

    // Registers and loads a scene now; the builder adds its objects.
    platform::Scene& LoadScene(const std::string& name, std::function<void(platform::Scene&)> builder = {})
    {
        platform::SceneManager::RegisterScene(name,
                                              [builder](platform::Scene& s)
                                              {
                                                  if (builder)
                                                      builder(s);
                                              });
        platform::SceneManager::LoadSceneNow(name);
        return *platform::SceneManager::ActiveScene();
    }

    void Step(int frames = 1, float frameTime = kFrame)
    {
        for (int i = 0; i < frames; ++i)
            platform::Engine::Frame(frameTime);
    }

    // Steps until the condition holds; false when it still does not after maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 10000, float frameTime = kFrame)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (condition())
                return true;
            platform::Engine::Frame(frameTime);
        }
        return condition();
    }

    platform::PreferenceStore& Prefs() { return platform::PreferenceStore::Current(); }
};

} // namespace testing_support
