// The application events a back end reports: pause / resume, focus and quit.
#pragma once

namespace Engine
{

enum class AppEvent
{
    Pause,
    Resume,
    FocusGained,
    FocusLost,
    Quit,
};

} // namespace Engine
