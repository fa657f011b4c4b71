// The engine object model: lifecycle order, deferred destruction, scenes and persistent objects.
#include "support/HeadlessFixture.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace
{
// Builds small scenes, steps the engine frame by frame and compares the callbacks that ran with an
// expected list. Recorder components append "id.Callback" to this shared vector, which the fixture
// empties before each test. Many tests clear it again after setting up, so that only the frame or
// call under study is compared. Small local components add behaviour of their own, such as
// destroying or spawning objects inside Update. The last test runs a table of tree changes, each
// made between two frames, and checks which components update next.
std::vector<std::string> calls;

// Logs under its own id, not the object's name, so two recorders on one object stay apart, as "a"
// and "a2" do in the last test.
class Recorder : public Component
{
public:
    explicit Recorder(std::string id) : id(std::move(id)) {}
    std::string id;
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
    // The parentheses are needed because + binds tighter than ?:.
    void OnApplicationPause(bool p) override { calls.push_back(id + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { calls.push_back(id + ".Quit"); }
};

class EngineTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // The vector is file-wide and outlives each fixture, so entries left by an earlier test
        // would otherwise count in this one.
        calls.clear();
    }
};

TEST_F(EngineTest, LifecycleRunsInEngineOrder)
{
    LoadScene("S",
              [](Scene& s)
              {
                  s.CreateObject("a")->AddComponent<Recorder>("a");
                  s.CreateObject("b")->AddComponent<Recorder>("b");
              });
    // The scene wakes only once it is built: both Awake/OnEnable, no Start yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    calls.clear();
    // Phases run across the whole scene, not object by object: both Starts come before the first
    // Update, and both Updates before the first LateUpdate.
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
    calls.clear();
    // The second frame shows that Start is not repeated.
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivation)
{
    LoadScene("S");
    auto* o = SceneManager::CreateObject("o");
    // Must come before AddComponent: on an active object in a running scene the component would
    // wake as it is added.
    o->SetActive(false);
    o->AddComponent<Recorder>("o");
    EXPECT_TRUE(calls.empty());
    o->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
    calls.clear();
    // Awake belongs to the first activation alone, so switching off and on again gives just
    // OnDisable and OnEnable.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"o.OnDisable", "o.OnEnable"}));
}

TEST_F(EngineTest, ComponentMadeDuringUpdateStartsNextFrame)
{
    class Spawner : public Component
    {
    public:
        void Update() override
        {
            // Spawns once. Without the flag the second Step would make another "late" and put its
            // Awake and OnEnable into the second list.
            if (!made)
                gameObject()->AddChild("late")->AddComponent<Recorder>("late");
            made = true;
        }
        bool made = false;
    };
    LoadScene("S", [](Scene& s) { s.CreateObject("spawner")->AddComponent<Spawner>(); });
    // AddComponent wakes the new component inside the running Update, but Start, and with it
    // Update and LateUpdate, waits for the next frame.
    Step();
    // No LateUpdate before its Start.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame)
{
    class SelfDestroyer : public Component
    {
    public:
        void Update() override { Destroy(gameObject()); }
    };
    LoadScene("S",
              [](Scene& s)
              {
                  auto* o = s.CreateObject("victim");
                  // Added before the Recorder, so destruction is already requested when the
                  // Recorder's Update comes; that this is still logged shows that the request does
                  // not cut the frame short.
                  o->AddComponent<SelfDestroyer>();
                  o->AddComponent<Recorder>("victim");
              });
    // Taken while the object is alive. It turns false once the object is destroyed, where a raw
    // pointer would dangle.
    ObjectRef ref(SceneManager::Find("victim"));
    calls.clear();
    Step();
    // Its own Update and LateUpdate still ran in the frame of the request.
    EXPECT_EQ(calls, (std::vector<std::string>{"victim.Start", "victim.Update", "victim.LateUpdate",
                                               "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyWithDelayWaitsForGameTime)
{
    LoadScene("S");
    auto* o = SceneManager::CreateObject("o");
    ObjectRef ref(o);
    Destroy(o, 0.5f);
    Step(20, 0.02f); // 0.4 s
    EXPECT_TRUE(ref);
    // 0.2 s more makes 0.6 s, past the 0.5 s delay. Neither check falls right on the limit, where
    // float rounding could decide it.
    Step(10, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, SceneChangeKeepsPersistentObjectsAndRaisesSignal)
{
    SceneManager::RegisterScene("A",
                                [](Scene& s)
                                {
                                    s.CreateObject("scenic")->AddComponent<Recorder>("scenic");
                                    auto* keep = s.CreateObject("keeper");
                                    keep->AddComponent<Recorder>("keeper");
                                    // Marked while the scene is still being built, so the object
                                    // is already persistent when the change to "B" comes.
                                    SceneManager::DontDestroyOnLoad(keep);
                                });
    SceneManager::RegisterScene("B", [](Scene& s) { s.CreateObject("fresh"); });
    std::vector<std::string> changes;
    // Added before the first load, so that load is reported too: its entry is ">A", with no scene
    // name before the arrow.
    SceneManager::activeSceneChanged().Add([&](const std::string& from, const std::string& to)
                                           { changes.push_back(from + ">" + to); });
    SceneManager::LoadSceneNow("A");
    Step();
    calls.clear();
    ASSERT_TRUE(SceneManager::LoadScene("B"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A"); // deferred to the end of the frame
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_NE(SceneManager::Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::Find("scenic"), nullptr);
    // "scenic" goes through OnDestroy, while "keeper" must not even be disabled: it stays live
    // across the change instead of being switched off and on.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "scenic.OnDestroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "keeper.OnDisable"), calls.end());
    EXPECT_EQ(changes, (std::vector<std::string>{">A", "A>B"}));
    // An unregistered name is refused by the return value.
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
}

// A manager that makes itself persistent while it wakes (as the language and audio managers do).
class MovesToPersistentOnAwake : public Component
{
public:
    void Awake() override
    {
        calls.push_back("mover.Awake");
        // Takes this root out of the scene while the scene is still going through its roots to
        // wake them.
        SceneManager::DontDestroyOnLoad(gameObject());
    }
};

TEST_F(EngineTest, RootMovedToPersistentWhileWakingDoesNotSkipTheNextRoot)
{
    SceneManager::RegisterScene("Moves",
                                [](Scene& s)
                                {
                                    s.CreateObject("first")->AddComponent<Recorder>("first");
                                    // Sits between two roots on purpose. If the waking loop
                                    // counted by index, removing "mover" at 1 would shift "next"
                                    // from 2 to 1, and the loop, going on at 2, would miss it.
                                    s.CreateObject("mover")->AddComponent<MovesToPersistentOnAwake>();
                                    s.CreateObject("next")->AddComponent<Recorder>("next");
                                });
    SceneManager::LoadSceneNow("Moves");
    for (const char* expected : {"first.Awake", "mover.Awake", "next.Awake"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), expected), calls.end()) << expected;
    // Waking is not enough: "next" must also take part in the frames that follow.
    Step();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "next.Update"), calls.end());
}

TEST_F(EngineTest, InstantiateWakesTheTreeAfterTheTemplateFilledIt)
{
    LoadScene("S");
    auto* parent = SceneManager::CreateObject("Canvas");
    // The callback fills the object first; waking then goes from parent to child. Had each
    // component woken as it was added, the root would have run Awake before its child existed.
    auto* made = SceneManager::Instantiate(
        [](GameObject& o)
        {
            o.AddComponent<Recorder>("root");
            o.AddChild("child")->AddComponent<Recorder>("child");
        },
        parent, "Panel");
    EXPECT_EQ(made->Path(), "Canvas/Panel");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(SceneManager::Find("Canvas/Panel/child"), made->Find("child"));
}

TEST_F(EngineTest, ApplicationPauseAndQuitReachEveryLiveComponent)
{
    LoadScene("S",
              [](Scene& s)
              {
                  s.CreateObject("a")->AddComponent<Recorder>("a");
                  auto* off = s.CreateObject("off");
                  off->AddComponent<Recorder>("off");
                  // Switched off while the scene is being built, so "off" does not count as live
                  // and gets none of the three calls.
                  off->SetActive(false);
              });
    calls.clear();
    Engine::ApplicationPause(true);
    Engine::ApplicationPause(false);
    Engine::ApplicationQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(EngineTest, FindWithTagSkipsInactiveObjects)
{
    LoadScene("S",
              [](Scene& s)
              {
                  // Created first, so a search that ignored the active state would return this
                  // one.
                  auto* hidden = s.CreateObject("hidden");
                  hidden->tag = "MainCanvas";
                  hidden->SetActive(false);
                  s.CreateObject("shown")->tag = "MainCanvas";
              });
    // Stops the test on null, since the next line dereferences the result.
    ASSERT_NE(SceneManager::FindWithTag("MainCanvas"), nullptr);
    EXPECT_EQ(SceneManager::FindWithTag("MainCanvas")->name, "shown");
}

TEST_F(EngineTest, FixedStepsFollowScaledTime)
{
    class Counter : public Component
    {
    public:
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Counter* c = nullptr;
    LoadScene("S", [&](Scene& s) { c = s.CreateObject("c")->AddComponent<Counter>(); });
    Time::SetFixedDeltaTime(0.02f);
    // Ten frames of 0.1 s at a step of 0.02 s give 1 / 0.02 = 50 fixed steps, about five a frame.
    // The tolerance of 1 allows for a step lost or gained to float rounding.
    Step(10, 0.1f); // 1 s of real time at scale 1
    EXPECT_NEAR(c->fixed, 50, 1);
    // At scale 0 another second of frames adds no scaled time, hence no fixed step.
    Time::SetTimeScale(0.0f);
    int before = c->fixed;
    Step(10, 0.1f);
    EXPECT_EQ(c->fixed, before);
}
} // namespace

// The engine keeps its list of live components from frame to frame while nothing changed: every kind of
// change between two frames must still reach Update in the next one, in tree order.
TEST_F(EngineTest, EveryTreeChangeBetweenFramesReachesTheNextUpdate)
{
    struct Case
    {
        const char* name;
        std::function<void(Scene&)> change;
        std::vector<std::string> updates; // the next frame's Update calls
    };
    // Looks up "root" afresh on each call, because every case loads a new scene and pointers from
    // the last one would be stale.
    auto find = [](Scene& s, const char* path) { return s.FindRoot("root")->Find(path); };
    // Expected lists follow the tree depth first. Moving "inner" under "a" makes it active through
    // its new parent and puts "i" between "a" and "b"; activating "hidden" instead puts "h" and
    // then "i" after "b".
    const std::vector<Case> cases = {
        {"nothing", [](Scene&) {}, {"a.Update", "b.Update"}},
        {"component added",
         [&](Scene& s) { find(s, "a")->AddComponent<Recorder>("a2"); },
         {"a.Update", "a2.Update", "b.Update"}},
        {"component enabled",
         [&](Scene& s) { find(s, "off")->GetComponent<Recorder>()->SetEnabled(true); },
         {"a.Update", "b.Update", "off.Update"}},
        {"component disabled",
         [&](Scene& s) { find(s, "a")->GetComponent<Recorder>()->SetEnabled(false); },
         {"b.Update"}},
        {"object activated",
         [&](Scene& s) { find(s, "hidden")->SetActive(true); },
         {"a.Update", "b.Update", "h.Update", "i.Update"}},
        {"child added",
         [&](Scene& s) { find(s, "b")->AddChild("c")->AddComponent<Recorder>("c"); },
         {"a.Update", "b.Update", "c.Update"}},
        {"moved out of a hidden branch",
         [&](Scene& s) { find(s, "hidden/inner")->SetParent(find(s, "a")); },
         {"a.Update", "i.Update", "b.Update"}},
        {"siblings reordered",
         [&](Scene& s) { find(s, "b")->SetAsFirstSibling(); },
         {"b.Update", "a.Update"}},
        {"root made persistent",
         [](Scene& s)
         {
             // A new root made after "root", so its update comes last.
             GameObject* p = s.CreateObject("p");
             p->AddComponent<Recorder>("p");
             SceneManager::DontDestroyOnLoad(p);
         },
         {"a.Update", "b.Update", "p.Update"}},
        {"object destroyed now", [&](Scene& s) { DestroyImmediate(find(s, "a")); }, {"b.Update"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadScene("S",
                  [](Scene& s)
                  {
                      GameObject* root = s.CreateObject("root");
                      root->AddChild("a")->AddComponent<Recorder>("a");
                      root->AddChild("b")->AddComponent<Recorder>("b");
                      auto* off = root->AddChild("off")->AddComponent<Recorder>("off");
                      // Two ways of being left out of Update: here the component is disabled on an
                      // active object, while "hidden" below is an inactive object that also holds
                      // back its child "inner".
                      off->SetEnabled(false);
                      GameObject* hidden = root->AddChild("hidden");
                      hidden->SetActive(false);
                      hidden->AddComponent<Recorder>("h");
                      hidden->AddChild("inner")->AddComponent<Recorder>("i");
                  });
        // Uses up the pending Start calls, so that the next frame has nothing new to handle.
        Step();
        Step(); // a frame with nothing changed: the list is kept from here on
        c.change(*SceneManager::ActiveScene());
        // Drops what the change itself logged, such as the Awake of an added component.
        calls.clear();
        Step();
        std::vector<std::string> updates;
        // Added or newly woken components also log Start and LateUpdate in this frame; just the
        // updates are compared.
        for (const std::string& call : calls)
            if (call.ends_with(".Update"))
                updates.push_back(call);
        // The whole list must match, so a component that should have dropped out fails the case
        // just as a missing one does.
        EXPECT_EQ(updates, c.updates);
        // A persistent object outlives the scene: it goes, so that the next case starts alike.
        if (GameObject* p = SceneManager::Find("p"))
            DestroyImmediate(p);
    }
}
