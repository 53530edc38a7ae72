// The game scene booted headless (the UI shell's fixture), past the loading panel, with the
// helpers the meta screens' tests share.
#pragma once

#include "data/Entity/DailyDataController.h"
#include "gameplay/GameManager.h"
#include "ui_shell/ShellFixture.h"

#include <string>
#include <vector>

class MetaFixture : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The loading bar fills in 100 frames, then the home panel is up.
        Steps(110);
        starts.clear();
        _startWatch = bus->Subscribe<Game::Signal::GameStartSignal>(
            [this](const Game::Signal::GameStartSignal& s) { starts.push_back(s); });
        _requestWatch = bus->Subscribe<Game::Signal::UISignal>(
            [this](const Game::Signal::UISignal& s)
            { requests.push_back(s.Name + ":" + std::to_string(static_cast<int>(s.eState))); });
    }

    template <class T> T* Panel(const std::string& name)
    {
        return dynamic_cast<T*>(toolkit.GetRoot().GetChild(name));
    }
    template <class T> T* Open(const std::string& name)
    {
        Request(name, Framework::UI::EState::EShow);
        UiTime(0.5f);
        return Panel<T>(name);
    }
    bool Requested(const std::string& entry) const
    {
        return std::find(requests.begin(), requests.end(), entry) != requests.end();
    }
    Game::GameManager& Manager() { return Container()->Resolve<Game::GameManager>(); }

    std::vector<Game::Signal::GameStartSignal> starts;
    std::vector<std::string> requests;

private:
    Di::Connection _startWatch;
    Di::Connection _requestWatch;
};
