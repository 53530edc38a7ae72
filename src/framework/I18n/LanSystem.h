// The language-text service.
#pragma once

#include "di/LifeCycle.h"

#include <string>

namespace Framework::I18n
{

// Gives the display text of a text key. This game's texts are English in code and packages, so every key
// is its own text. Its life-cycle callbacks do nothing.
class LanSystem : public Di::IInitializable, public Di::IDisposable
{
public:
    void Initialize() override {}
    void Dispose() override {}
    // `lanId` itself (also the empty text).
    std::string GetLan(const std::string& lanId) const { return lanId; }
};

} // namespace Framework::I18n
