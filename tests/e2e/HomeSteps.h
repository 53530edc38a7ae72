// Steps from a new player's start to the home screen that several end-to-end tests share.
#pragma once

#include "Session.h"

#include <gtest/gtest.h>
#include <utility>

namespace E2e
{

// Over a home screen that shows the daily gift (a new player's first home opens it): a box is
// opened and its gift claimed; the home screen once the gift has gone.
inline Screen ClaimDailyGift(Session& session, Screen screen)
{
    const Node* box = screen.Named("Gift2");
    if (box == nullptr)
    {
        return screen;
    }
    session.Tap(*box, 30);
    screen = session.WaitUntil([](const Screen& s) { return s.WithText("CLAIM", true) != nullptr; }, 600);
    // The claim button pops in: it is pressed once the reveal has come to rest.
    screen = session.WaitUntilStill(600, 10);
    const Node* claim = screen.WithText("CLAIM", true);
    EXPECT_NE(claim, nullptr) << "the gift shows no claim button:\n" << screen.Json();
    if (claim != nullptr)
    {
        session.Tap(*claim, 30);
    }
    return session.WaitUntil([](const Screen& s)
                             { return s.Named("Gift2") == nullptr && s.AtPath("Main/BtnStart") != nullptr; },
                             900);
}

// Waits for the home screen of a started program, the daily gift claimed if it shows.
inline Screen AwaitHome(Session& session)
{
    Screen screen = session.WaitUntil(
        [](const Screen& s) { return s.Named("Gift2") != nullptr || s.AtPath("Main/BtnStart") != nullptr; },
        1800);
    return ClaimDailyGift(session, std::move(screen));
}

// Starts the program and waits for the home screen.
inline Screen StartAtHome(Session& session)
{
    session.Start();
    return AwaitHome(session);
}

} // namespace E2e
