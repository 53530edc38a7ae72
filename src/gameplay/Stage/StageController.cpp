// Stage building, the selection under the finger and the verdict at release.
#include "gameplay/Stage/StageController.h"

#include "data/Config/ConfigController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Installers/TemplatePool.h"
#include "engine/Debug.h"
#include "gameplay/Services/IInfoMatchLog.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/Stage/BoardWordSearch.h"
#include "gameplay/View/ICharacterController.h"
#include "gameplay/View/IFlutterController.h"

#include <algorithm>
#include <functional>

namespace Game
{
// Builds a stage from the level's content and passes touch steps on to the selection and the
// verdict. Inject must run first, because it resolves the controllers and builds both parts from
// them. Each stage builder clears the old stage, asks the level controller for its own kind of
// content and ends in AfterLoad; the blocks are spawned separately by CreateCharacterNode. During
// a gesture the selection holds node ids, and EndNode empties it and hands them to the verdict,
// whose Command goes back to the caller. Word searches read the level's current grids on each
// call, so their answers change with the board.
void StageController::Inject(Di::Injector& in)
{
    in(_characterController);
    in(_levelDataController);
    in(_configController, Di::Optional);
    in(_flutterController);
    in(_infoController, Di::Optional);
    in(_globalDataController, Di::Optional);
    in(_tutorialController, Di::Optional);
    in(_effectPool, Di::Optional);
    // The parts are given the pointers as they stand now, so this has to follow the lookups above.
    _selection = StageSelection(_levelDataController, _infoController);
    std::function<bool(const std::string&)> isWord;
    // Without a config controller isWord stays an empty std::function, which throws when called,
    // so it must be tested before use.
    if (_configController != nullptr)
    {
        // Captures this, so the controller must stay at its address for as long as the verdict may
        // call the check.
        isWord = [this](const std::string& word) { return _configController->IsWordExist(word); };
    }
    _verdict = WordVerdict({_levelDataController, _infoController, _tutorialController, std::move(isWord)});
}

void StageController::Initialize()
{
    _selection.Clear();
}

// ---- Stage building.

bool StageController::AfterLoad(bool loaded)
{
    // The builders call ClearStage before the load, so a failed load still loses the old selection
    // and the flying letters.
    if (!loaded)
    {
        Engine::Debug::LogWarning("StageController: the level has no content; the board stays empty");
        return false;
    }
    _levelDataController->CutMatrix();
    // Takes the row count after CutMatrix, so the two calls must keep this order.
    _characterController->CreateShadow(_levelDataController->ActualRows());
    _levelDataController->StartSaveLevelData();
    // A layout still pending from the previous stage must not be applied to the new one.
    _layoutPending = false;
    return true;
}

bool StageController::CreateStage()
{
    ClearStage(false);
    // Without global data the stage is loaded as a normal level, not as the tutorial.
    const bool tutorial = _globalDataController != nullptr && _globalDataController->ShowGameTutorial();
    return AfterLoad(_levelDataController->GetLevelEntity(tutorial));
}

bool StageController::CreateDailyStage(const std::string& startDate)
{
    ClearStage(false);
    return AfterLoad(_levelDataController->GetDailyEntity(startDate));
}

bool StageController::CreatePhotoDailyStage(std::int32_t level)
{
    ClearStage(false);
    return AfterLoad(_levelDataController->GetPhotoDailyEntity(level));
}

bool StageController::CreateQuotesDailyStage(std::int32_t level)
{
    ClearStage(false);
    return AfterLoad(_levelDataController->GetQuotesDailyEntity(level));
}

bool StageController::CreateCluesDailyStage(std::int32_t level)
{
    ClearStage(false);
    return AfterLoad(_levelDataController->GetCluesDailyEntity(level));
}

void StageController::ClearStage(bool focus)
{
    // The selected ids name blocks of the old stage; if kept, a later cancel would ask to unmark
    // blocks that are gone.
    _selection.Clear();
    // With focus set, the blocks and shadows go even when the view reports nothing to clear.
    if (_characterController->NeedClear() || focus)
    {
        _characterController->ClearNode();
        _characterController->ClearShadow();
    }
    _flutterController->DespawnAll();
}

void StageController::CreateCharacterNode(Engine::Vector2 top)
{
    const auto& matrix = _levelDataController->Matrix();
    const auto& letters = _levelDataController->CMatrix();
    // The smaller of the level's size and the id grid's size bounds the loops: 10 declared rows
    // over an 8-row grid read rows 0 to 7. The letter grid is read with the same bounds and must
    // be at least as large.
    const int rows = std::min(_levelDataController->Row(), matrix.Rows());
    const int columns = std::min(_levelDataController->Column(), matrix.Columns());
    for (int y = 0; y < rows; ++y)
    {
        for (int x = 0; x < columns; ++x)
        {
            // A negative id marks an empty cell, while 0 is a valid block. The grids are indexed
            // row first, but the view takes x before y.
            if (matrix(y, x) >= 0)
            {
                _characterController->CreateCharacterNode(matrix(y, x), x, y, letters(y, x), top);
            }
        }
    }
    const std::string& tipWord = _levelDataController->TipWord();
    if (!tipWord.empty())
    {
        // Runs after the blocks are spawned, since the star sits on one of them. When the word
        // can't be read, no star is shown and the stored word is left as it is.
        const std::int32_t id = CheckWordGetId(tipWord);
        if (id >= 0)
        {
            _characterController->ShowTipNode(id, false);
        }
    }
}

// ---- The selection (StageSelection's).

Command StageController::PressNode(std::int32_t startNodeId)
{
    return _selection.Press(startNodeId);
}

std::vector<std::int32_t> StageController::CollectNode(Engine::Vector2Int start, Engine::Vector2Int end,
                                                       Engine::Vector3 rawStart, Engine::Vector2 rawEnd) const
{
    return _selection.Collect(start, end, rawStart, rawEnd);
}

Command StageController::MoveAllCancel(const std::vector<std::int32_t>& nodeIds)
{
    return _selection.MoveAllCancel(nodeIds);
}

Command StageController::MoveCancel(const std::vector<std::int32_t>& nodeIds, const std::vector<char>& chars)
{
    return _selection.MoveCancel(nodeIds, chars);
}

Command StageController::MoveSelect(const std::vector<std::int32_t>& nodeIds, const std::vector<char>& chars)
{
    return _selection.MoveSelect(nodeIds, chars);
}

void StageController::CacheSelectNode(std::vector<std::int32_t> nodeIds)
{
    _selection.Cache(std::move(nodeIds));
}

Command StageController::EndNode()
{
    // Take empties the selection before the verdict, so a second release without a new press
    // returns Null.
    const std::vector<std::int32_t> selection = _selection.Take();
    if (selection.empty())
    {
        return Command(CommandState::Null);
    }
    // Must come before the verdict, because an answer can change the board grids.
    _levelDataController->CacheLastMatrix();
    return DetectResult(selection);
}

Command StageController::CancelSelect()
{
    return _selection.Cancel();
}

// ---- The verdict (WordVerdict's).

Command StageController::DetectResult(const std::vector<std::int32_t>& ids)
{
    // Doesn't touch the selection or cache the matrix; EndNode does both before it calls this.
    return _verdict.Detect(ids);
}

// ---- Word search.

bool StageController::CheckWord(const std::string& word) const
{
    return BoardWordSearch::CheckWord(_levelDataController->Column(), _levelDataController->Row(),
                                      _levelDataController->CMatrix(), word);
}

// The letter grid locates the word and the id grid turns its first cell into a node id; callers
// treat a negative result as unreadable.
std::int32_t StageController::CheckWordGetId(const std::string& word) const
{
    return BoardWordSearch::CheckWordGetId(_levelDataController->Column(), _levelDataController->Row(),
                                           _levelDataController->CMatrix(), _levelDataController->Matrix(),
                                           word);
}

std::vector<std::int32_t> StageController::GetNodeIdsByWord(const std::string& word) const
{
    const WordPlace place = BoardWordSearch::GetWordIds(
        _levelDataController->Column(), _levelDataController->Row(), _levelDataController->CMatrix(), word);
    std::vector<std::int32_t> ids;
    if (!place.Found())
    {
        return ids;
    }
    // The search gives only the start cell and a direction code, so the other cells are reached by
    // stepping from the start.
    const Engine::Vector3 step = ConvertDirToVec(place.dir);
    for (std::size_t i = 0; i < word.size(); ++i)
    {
        const int offset = static_cast<int>(i);
        // For "CAT" placed at (2, 5) with direction 3 the step is (0, -1), which gives the cells
        // (2, 5), (2, 4) and (2, 3). The result holds one id per char of the word, in reading
        // order.
        ids.push_back(_levelDataController->GetNodeIdByVec(
            {place.x + offset * static_cast<int>(step.x), place.y + offset * static_cast<int>(step.y)}));
    }
    return ids;
}

// ---- Pass-through.

void StageController::MarkNodes(const std::vector<std::int32_t>& ids)
{
    for (std::int32_t id : ids)
    {
        _characterController->MarkNode(id);
    }
}

void StageController::UnmarkNodes(const std::vector<std::int32_t>& ids)
{
    for (std::int32_t id : ids)
    {
        _characterController->UnmarkNode(id);
    }
}

void StageController::MarkSelect(const std::vector<std::int32_t>& ids)
{
    _characterController->MarkSelect(ids);
}

void StageController::ResetSelect(const std::vector<std::int32_t>& ids, int dir)
{
    _characterController->ResetSelect(ids, ConvertDirToVec(dir));
}

void StageController::CollectBonusShake(const std::vector<std::int32_t>& ids)
{
    _characterController->CollectBonusShake(ids);
}

void StageController::CollectBonusResetSelect(const std::vector<std::int32_t>& ids)
{
    _characterController->CollectBonusResetSelect(ids);
}

// Down is -1 in y, so y grows upward on the board. The components are whole numbers, which keeps
// the int casts in GetNodeIdsByWord exact.
Engine::Vector3 StageController::ConvertDirToVec(int dir)
{
    switch (dir)
    {
    case 1:
        return {1, 0, 0};
    case 2:
        return {-1, 0, 0};
    case 3:
        return {0, -1, 0};
    case 4:
        return {0, 1, 0};
    default:
        // An unknown code gives no movement; used as a step, it would repeat the start cell for
        // each letter.
        return {0, 0, 0};
    }
}

} // namespace Game
