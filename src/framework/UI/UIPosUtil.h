// Conversions between world, screen, global UI and UI-root ("logic") points.
#pragma once

#include "engine/Math.h"
#include "ui/Object.h"
#include "ui/Root.h"

namespace Framework::Utils
{

// Screen points: pixels of the game area, origin bottom-left, y up (the cameras' space). Global UI points:
// the same pixels, origin top-left, y down; global (x, y) = screen (x, screen height - y), the height
// taken from the UI root at the moment of the conversion. Root ("logic") points: the UI root's space,
// global = root * content scale. The camera arguments are the scene's main camera or the UI's stage
// camera as each operation says; any type with WorldToScreenPoint and ScreenToWorldPoint serves.
class UIPosUtil
{
public:
    // A world point through the main camera to a root point (z 0).
    template <class Camera>
    static Engine::Vector3 WorldToUIPos(const Camera& mainCamera, const Gui::Root& root,
                                        Engine::Vector3 worldPos)
    {
        return WorldToUILogicPos(mainCamera, root, worldPos);
    }

    // A world point through `camera` to a root point (z 0).
    template <class Camera>
    static Engine::Vector3 WorldToUILogicPos(const Camera& camera, const Gui::Root& root,
                                             Engine::Vector3 worldPos)
    {
        const Engine::Vector3 screen = camera.WorldToScreenPoint(worldPos);
        const Gui::Vec2 r = root.GlobalToRoot({screen.x, root.ScreenSize().y - screen.y});
        return {r.x, r.y, 0};
    }

    // A root point to a world point through the main camera, at distance 0 from it (`z` is not used).
    template <class Camera>
    static Engine::Vector3 UIPosToWorld(const Camera& mainCamera, const Gui::Root& root,
                                        Engine::Vector2 globalLogicPos, float /*z*/ = 0)
    {
        const Gui::Vec2 g = root.RootToGlobal({globalLogicPos.x, globalLogicPos.y});
        return mainCamera.ScreenToWorldPoint({g.x, root.ScreenSize().y - g.y, 0});
    }

    // A root point to a world point through the stage camera, at distance 0 from it.
    template <class Camera>
    static Engine::Vector3 LogicGloablPosToWorld(const Camera& stageCamera, const Gui::Root& root,
                                                 Engine::Vector2 globalLogicPos)
    {
        return UIPosToWorld(stageCamera, root, globalLogicPos);
    }

    // The object's local (0, 0) (its box's top-left corner) in root coordinates; with `isobjCenter`, plus
    // half the object's own size. That half size is not scaled by the object's or its parents' scale:
    // callers that scale a parent add the difference themselves.
    static Engine::Vector2 LocalToLogicPos(const Gui::Object& uiLocalPos, bool isobjCenter);

    // LogicGloablPosToWorld of LocalToLogicPos: where coin and letter flights start or end.
    template <class Camera>
    static Engine::Vector3 LocalToWorldPos(const Camera& stageCamera, const Gui::Root& root,
                                           const Gui::Object& uiLocalPos, bool isobjCenter)
    {
        return LogicGloablPosToWorld(stageCamera, root, LocalToLogicPos(uiLocalPos, isobjCenter));
    }

    // The object's position plus `offset`, then each parent's, up to (not including) a parent that is the
    // root or has no parent, pivot offsets of anchored objects taken off; through the root to a global
    // UI point.
    static Engine::Vector2 UIToWorldPos(const Gui::Root& root, const Gui::Object& obj,
                                        Engine::Vector2 offset);

    // The root point of a nested object's corner (or its centre with `isCenter`): its position and its
    // parents' positions added up to, not including, the root's direct child, minus width * pivot x and
    // height * pivot y for anchored objects. The walk stops at the top of a chain that is not on the
    // root (that top object adds nothing, like a panel). An object without a parent gives the start plus
    // its local (0, 0) as a global UI point.
    static Engine::Vector3 UIGetGlobalPosByChildObj(const Gui::Object& obj, bool isCenter);
};

} // namespace Framework::Utils
