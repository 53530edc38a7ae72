// Steps from a new player's start to the home screen that several end-to-end tests share.
#pragma once

#include "Session.h"

#include <gtest/gtest.h>

namespace E2e
{

// Starts the program and waits for the home screen. A new player's first home opens the daily gift
// over it: a box is opened and its gift claimed, and the home comes back.
inline Screen StartAtHome(Session& session)
{
    session.Start();
    Screen screen = session.WaitUntil([](const Screen& s) { return s.Named("Gift2") != nullptr || s.AtPath("Main/BtnStart") != nullptr; });
    if (const Node* box = screen.Named("Gift2"))
    {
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
        screen = session.WaitUntil([](const Screen& s) { return s.Named("Gift2") == nullptr && s.AtPath("Main/BtnStart") != nullptr; }, 900);
    }
    return screen;
}

} // namespace E2e
