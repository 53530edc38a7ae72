// The installer of the project container, a component of the start-up scene object.
#pragma once

#include "di/Installer.h"
#include "engine/Component.h"
#include "framework/Utils/LogLevel.h"

namespace Framework
{

class ScreenCanvas;
class ScreenPicture;

// Its fields are set where the start-up scene is built, not in code that uses it. The object that
// carries it also carries the ProjectManager component. Run once by ProjectContext.
class ProjectInstaller : public Engine::Component, public Di::Installer
{
public:
    // The canvas of the start-up logo.
    ScreenCanvas* LogoCanvas = nullptr;
    // The full-screen background picture of the logo.
    ScreenPicture* LogoBackGround = nullptr;
    // The level of the framework log for the run.
    Utils::LogLevel Level = Utils::LogLevel::INFO | Utils::LogLevel::WARN | Utils::LogLevel::ERROR;

    // In this order: sets LogUtil's level; binds ProjectManager (the component on this object)
    // under its type, Engine::RoutineHost and its life-cycle interfaces; PersistSystem with its
    // interfaces; the logo canvas and the logo picture as instances; then the installers of the
    // asset-bundle system (bundles of the read-only data folder of the bound DataFolders, else of the
    // application), the UI and the language systems. Raises Di::BindError when ProjectManager, the canvas
    // or the picture is missing.
    void InstallBindings() override;
};

} // namespace Framework
