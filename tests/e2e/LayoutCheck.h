// The layout check: what every screen a session visits must keep, read from its scene dump alone.
//  (a) the middle of every touchable object reaches that object or a child of it: nothing
//      touchable lies under another object that takes the press;
//  (b) while a popup (an object the dump marks modal) or a window is shown, a press anywhere
//      outside its touchable children reaches the popup, its mask or what is drawn above it,
//      never a panel beneath;
//  (c) a button's children lie inside it, and every text fits its field;
//  (d) nothing touchable lies off the screen or under the banner;
//  (e) the texts are the texts the screen shows: no template variable ("{value=1}", "{0}") and
//      no markup tag is left in them.
// Where a screen's own layout breaks a rule on purpose, LayoutExceptions lists it with its reason.
#pragma once

#include <string>
#include <vector>

namespace E2e
{

// One broken rule on one screen.
struct LayoutFault
{
    // 'a' to 'e'.
    char rule = ' ';
    // The object that breaks it (its dump path).
    std::string path;
    std::string what;

    std::string Text() const { return std::string("(") + rule + ") " + path + ": " + what; }
};

// A known break of a rule: `path` is matched as a part of the object's path ("Words/WidgetDetail").
struct LayoutException
{
    char rule = ' ';
    std::string path;
    std::string reason;
    // A fault known and waiting for its mend, listed so that the check can run meanwhile.
    bool pending = false;
    // The fault's path is this path itself (not one that holds it): a button lifted out of its
    // panel, not the same button in its panel.
    bool whole = false;
};

const std::vector<LayoutException>& LayoutExceptions();

// The faults of one scene dump's JSON, the listed exceptions left out.
std::vector<LayoutFault> CheckLayout(const std::string& dumpJson);
// Every fault, the exceptions included (for tests of the check itself).
std::vector<LayoutFault> CheckLayoutStrict(const std::string& dumpJson);

} // namespace E2e
