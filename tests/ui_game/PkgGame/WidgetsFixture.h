// The game scene booted headless, with helpers to make the game package's widgets on the UI root
// and a loopback dictionary service.
#pragma once

#include "engine/Settings.h"
#include "gameplay/GameManager.h"
#include "platform/web/LoopbackServer.h"
#include "ui/Toolkit.h"
#include "ui_shell/ShellFixture.h"

#include <condition_variable>
#include <mutex>
#include <string>

class WidgetsFixture : public ShellFixture
{
protected:
    // A widget of class T made from `url`, on the UI root, injected and initialised.
    template <class T> T* Make(const std::string& url)
    {
        auto* object = dynamic_cast<T*>(toolkit.CreateObjectFromURL(url));
        EXPECT_NE(object, nullptr) << url;
        if (object == nullptr)
        {
            return nullptr;
        }
        toolkit.GetRoot().AddChild(object);
        Container()->Inject<T>(*object);
        object->Initialize();
        return object;
    }

    // Points the dictionary at the loopback server.
    void UseServer(double timeoutSeconds = 7)
    {
        auto& settings = Container()->Resolve<Engine::Settings>();
        ASSERT_TRUE(
            settings.OverlayJson(R"({"Dictionary": {"Url": ")" + server.Url() +
                                 R"(", "Token": "0123456789abcdef0123456789abcdef", "TimeoutSeconds": )" +
                                 std::to_string(timeoutSeconds) + "}}"));
    }

    // Frames until `done` holds (bounded by real time for the server's thread, never a timing check).
    template <class F> bool StepUntil(F done, int maxFrames = 5000)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (done())
            {
                return true;
            }
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    Game::GameManager& Manager() { return Container()->Resolve<Game::GameManager>(); }

    WebTest::LoopbackServer server;
};

// A reply the test lets go: the handler waits until Release is called (or the server stops).
class HeldReply
{
public:
    void Wait()
    {
        std::unique_lock lock(_mutex);
        ++_waiting;
        _cv.wait_for(lock, std::chrono::seconds(20), [this] { return _released > 0; });
        --_released;
    }
    void Release()
    {
        std::lock_guard lock(_mutex);
        ++_released;
        _cv.notify_all();
    }
    int Waiting()
    {
        std::lock_guard lock(_mutex);
        return _waiting;
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    int _released = 0;
    int _waiting = 0;
};
