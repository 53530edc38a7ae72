// Theme rows, word descriptions and the lexicon.
#include "data/Config/ConfigController.h"

#include "engine/Debug.h"

namespace Game::Config
{

// Answers theme and word lookups from four injected sources, keeping only the current theme row
// and one description index between calls. Inject must run first, as the lookups use the pointers
// without a null check.
void ConfigController::Inject(Di::Injector& in)
{
    in(_themeConfig);
    in(_globalDataController);
    in(_wordCollection);
    in(_lexiconCollection);
}

std::shared_ptr<ThemeConfigData> ConfigController::GetThemeConfigDataById(int themeId) const
{
    return _themeConfig->FindById(themeId);
}

std::shared_ptr<ThemeConfigData> ConfigController::GetCurThemeConfigData()
{
    const int shown = _globalDataController->ShowThemeId();
    // A null row is never taken as remembered, so an id missing from the sheet is searched for
    // again on each call.
    if (_themeConfigDataCur && _themeConfigDataCur->id == shown)
    {
        return _themeConfigDataCur;
    }
    _themeConfigDataCur = GetThemeConfigDataById(shown);
    return _themeConfigDataCur;
}

std::string ConfigController::GetWordDesc(const std::string& word, bool first)
{
    if (first)
    {
        _wordIndex = 0;
    }
    else
    {
        ++_wordIndex;
    }
    const auto document = _wordCollection->FindById(word);
    if (!document)
    {
        // The note is for whoever fills the word table, never for the player.
        Engine::Debug::LogWarning(word + MissingDescriptionNote);
        return {};
    }
    // Leaving here also keeps the modulo below from dividing by zero.
    if (document->Desc.empty())
    {
        return word;
    }
    // Wrapping waits until the word's count is known: index 3 with 3 descriptions becomes 0, and
    // that 0 is stored for the next call.
    _wordIndex %= static_cast<int>(document->Desc.size());
    return document->Desc[static_cast<std::size_t>(_wordIndex)];
}

bool ConfigController::IsWordExist(const std::string& word) const
{
    return _lexiconCollection->FindById(word).has_value();
}

} // namespace Game::Config
